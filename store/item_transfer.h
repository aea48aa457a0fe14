// The forms in which bookmark items travel through the clipboard and in drags.
#pragma once

#include "store/link_item.h"

class QMimeData;

// The items with their subtrees, as text records in code page 932.
inline const QString kItemFormat = QStringLiteral("QuillmereItem2");
// The same records in UTF-8, offered as well when a text does not fit that code page.
inline const QString kItemUtf8Format = QStringLiteral("QuillmereItem2Utf8");
// The source tag.
inline const QString kSourceTagFormat = QStringLiteral("QuillmereAppHandle");

enum class TreeKind { Favorites = 1, History = 2, ExtractedLinks = 3 };

// One item of a transfer. A child follows its parent, with a depth that is greater by one.
struct ItemRecord {
    int depth = 0;
    ItemId sourceId = kNoItem;
    LinkItem item;
};
Q_DECLARE_TYPEINFO(ItemRecord, Q_RELOCATABLE_TYPE);

void SetItemRecords(QMimeData& data, const QList<ItemRecord>& records);
bool HasItemRecords(const QMimeData& data);
// The records up to the first one that cannot be read.
QList<ItemRecord> GetItemRecords(const QMimeData& data);

// Whether the data holds links from another program: "UniformResourceLocator", "Netscape Bookmark" or a URI list.
bool HasOutsideLinks(const QMimeData& data);
// A link from another program, with the bytes that it was given as.
struct OutsideLink {
    StoredText title;
    StoredText url;
};
// Those links. Where the data gives no title, the address serves as one.
QList<OutsideLink> GetOutsideLinks(const QMimeData& data);

// Makes and reads the tag that tells which window, tree and opened bookmark file the items come from.
class CDragSourceTag {
public:
    void SetWindowHandle(quint32 handle) { m_windowHandle = handle; }
    // Sets the document stamp to the current time: what was copied before no longer counts as from this document.
    void RenewStamp();

    QByteArray MakeTag(TreeKind tree) const;
    // Gives the data the tag, with `sourceId` before it.
    void Attach(QMimeData& data, ItemId sourceId, TreeKind tree) const;
    bool IsFromThisDocument(const QMimeData& data, TreeKind tree) const;

private:
    quint32 m_windowHandle = 0;
    ItemTime m_stamp = 0;
};
