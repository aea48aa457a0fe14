#include "store/item_transfer.h"

#include "base/code_page.h"
#include "store/item_text.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

const QString kUrlFormat = QStringLiteral("UniformResourceLocator");
const QString kNetscapeFormat = QStringLiteral("Netscape Bookmark");
const QString kFileGroupFormat = QStringLiteral("FileGroupDescriptor");

// In a file group, a count of four bytes and 72 bytes of attributes come before the first file's name.
constexpr qsizetype kFirstFileNameOffset = 76;
constexpr qsizetype kShortcutExtensionLength = 4;

QByteArray UpToNul(const QByteArray& bytes)
{
    return bytes.constData();
}

// On Windows, Qt gives the formats of other programs a name of its own.
QByteArray OutsideData(const QMimeData& data, const QString& format)
{
    return data.data(data.hasFormat(format) ? format : "application/x-qt-windows-mime;value=\"" + format + '"');
}

bool FitsCodePage(const ItemRecord& record)
{
    return record.item.StoredTitle().Encode() && record.item.StoredURL().Encode() &&
           record.item.StoredComment().Encode();
}

}  // namespace

void SetItemRecords(QMimeData& data, const QList<ItemRecord>& records)
{
    data.setData(kItemFormat, WriteItemText(records, ItemTextEncoding::CodePage) + '\0');
    if (!std::ranges::all_of(records, FitsCodePage))
        data.setData(kItemUtf8Format, WriteItemText(records, ItemTextEncoding::Utf8) + '\0');
}

bool HasItemRecords(const QMimeData& data)
{
    return data.hasFormat(kItemFormat);
}

QList<ItemRecord> GetItemRecords(const QMimeData& data)
{
    QList<ItemRecord> records = ReadItemText(data.data(kItemFormat), ItemTextEncoding::CodePage);
    if (!data.hasFormat(kItemUtf8Format))
        return records;
    // The UTF-8 form holds what the code page cannot, and the code page form the bytes that read as no character. Each
    // text is taken from the code page form where the two agree on what it reads as.
    QList<ItemRecord> wide = ReadItemText(data.data(kItemUtf8Format), ItemTextEncoding::Utf8);
    if (wide.size() != records.size())
        return wide;
    const auto prefer = [](const StoredText& narrow, const StoredText& text) {
        return narrow.Shown() == text.Shown() ? narrow : text;
    };
    for (qsizetype i = 0; i < wide.size(); ++i) {
        LinkItem& item = wide[i].item;
        const LinkItem& narrow = records[i].item;
        item.SetTitle(prefer(narrow.StoredTitle(), item.StoredTitle()));
        item.SetURL(prefer(narrow.StoredURL(), item.StoredURL()));
        item.SetComment(prefer(narrow.StoredComment(), item.StoredComment()));
    }
    return wide;
}

bool HasOutsideLinks(const QMimeData& data)
{
    return data.hasUrls() || !GetOutsideLinks(data).isEmpty();
}

QList<OutsideLink> GetOutsideLinks(const QMimeData& data)
{
    for (const QString& format : {kUrlFormat, kNetscapeFormat}) {
        // Bytes that read as no character are what the address was given as, and are kept.
        const StoredText url = StoredText::FromBytes(UpToNul(OutsideData(data, format)));
        if (url.IsEmpty())
            continue;
        // The name of a shortcut file, whose extension is ASCII.
        QByteArray name = UpToNul(OutsideData(data, kFileGroupFormat).mid(kFirstFileNameOffset));
        name.chop(kShortcutExtensionLength);
        return {{name.isEmpty() ? url : StoredText::FromBytes(name), url}};
    }
    QList<OutsideLink> links;
    for (const QUrl& url : data.urls())
        links.append({url.toDisplayString(), url.toString(QUrl::FullyEncoded)});
    return links;
}

void CDragSourceTag::RenewStamp()
{
    // Two files may be opened within one second.
    m_stamp = std::max(CurrentItemTime(), m_stamp + 1);
}

QByteArray CDragSourceTag::MakeTag(TreeKind tree) const
{
    return QString::asprintf("%08X%d%d", m_windowHandle, int(tree), m_stamp).toLatin1();
}

void CDragSourceTag::Attach(QMimeData& data, ItemId sourceId, TreeKind tree) const
{
    data.setData(kSourceTagFormat, QByteArray::number(qint32(sourceId)) + ':' + MakeTag(tree) + '\0');
}

bool CDragSourceTag::IsFromThisDocument(const QMimeData& data, TreeKind tree) const
{
    const QByteArray text = UpToNul(data.data(kSourceTagFormat));
    const qsizetype colon = text.indexOf(':');
    return colon >= 0 && text.sliced(colon + 1) == MakeTag(tree);
}
