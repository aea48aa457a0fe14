// A bookmark tree with the operations that the user's commands reach. None of them refreshes a view or marks the
// document modified; that is the caller's part.
#pragma once

#include "store/general_options.h"
#include "store/item_transfer.h"
#include "store/link_tree.h"

#include <memory>

enum class ItemSheetKind {
    Root,    // the folder's first page alone
    Folder,  // also for link groups
    Link,
    Proxy,
};

// Shows the property sheets of items.
class ItemSheets {
public:
    virtual ~ItemSheets() = default;
    // Modal. The pages write into `item` on Apply and on OK. True when the sheet ended with OK. An address that is
    // being typed is completed from `addresses`.
    virtual bool Run(ItemSheetKind kind, const QString& caption, LinkItem& item, const LinkTreeSnapshot& addresses) = 0;
};

class ItemClipboard {
public:
    virtual ~ItemClipboard() = default;
    virtual void SetData(std::unique_ptr<QMimeData> data) = 0;
    // Null when the clipboard cannot be read.
    virtual const QMimeData* GetData() const = 0;
};

enum class SortColumn : qint32 { None = 0, Title = 1, Comment = 2, Rank = 3, Use = 4 };

// Every bool below is true for "done" or "allowed".
class LinkTreeEx : public LinkTree {
public:
    struct Services {
        MessageBoxes& messages;
        ItemSheets& sheets;
        ItemClipboard& clipboard;
        const CDragSourceTag& sourceTag;
        const LinkTreeSnapshot& addresses;  // for the sheets; it may be made after this tree
    };

    LinkTreeEx(TreeKind kind, const Services& services);

    TreeKind GetKind() const { return m_kind; }

    // Shows the item's sheet and writes back what was applied, however the sheet ends.
    bool EditProperties(ItemId id);
    // Shows the sheet for a new folder or link (under the proxies folder: a proxy entry) and appends it on OK.
    // Answers the new id, or 0.
    ItemId NewItem(ItemId parent, ItemType kind, const LinkItem* model = nullptr);
    // Refuses the root and the system's items with a message.
    bool DeleteItemChecked(ItemId id);

    void SortChildren(ItemId id, SortColumn column, GeneralOptions options);
    void SortRecursive(ItemId id, SortColumn column, GeneralOptions options);

    bool CanMove(ItemId moved, ItemId target) const;
    // ItemType::Link stands for proxy entries too.
    bool CanDrop(ItemId target, ItemType kind) const;

    bool IsProtected(ItemId id) const;
    bool IsSystemItem(ItemId id) const;
    bool IsCopyable(ItemId id) const;
    bool IsUserItem(ItemId id) const;
    bool IsDropTarget(ItemId id) const;
    bool IsLinkOrProxy(ItemId id) const;
    bool IsContainer(ItemId id) const;
    // The item itself, or its parent when it is a link or a proxy entry.
    ItemId FolderOf(ItemId id) const { return IsLinkOrProxy(id) ? GetParent(id) : id; }

    // Clears the expanded mark of every descendant.
    void ClearMarks(ItemId id);
    void MoveItemUp(ItemId id);
    void MoveItemDown(ItemId id);

    // `sourceId` goes before the source tag: the item that is copied, or the folder whose items are.
    bool Copy(const std::vector<ItemId>& ids, ItemId sourceId);
    bool Cut(const std::vector<ItemId>& ids, ItemId sourceId);
    bool Paste(ItemId target);
    // Offers the items as records, as plain text and with the source tag; nothing when one cannot be copied.
    bool FillDataSource(QMimeData& data, const std::vector<ItemId>& ids, ItemId sourceId) const;
    // Whether the data's items come from this very tree.
    bool IsFromThisTree(const QMimeData& data) const { return m_services.sourceTag.IsFromThisDocument(data, m_kind); }

    QList<ItemRecord> BuildItemText(const std::vector<ItemId>& ids) const;
    QString BuildPlainText(const std::vector<ItemId>& ids) const;
    // Inserts the data's item records under `parent`, after `position`. Answers the id of the first; 0 when there
    // was none or when one was refused, in which case those before it stay.
    ItemId InsertItemsFromText(const QMimeData& data, ItemId parent, ItemId position);

private:
    void PasteLines(const QString& text, ItemId parent, ItemId position);

    TreeKind m_kind;
    Services m_services;
};
