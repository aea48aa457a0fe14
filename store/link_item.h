// The record of one bookmark item, and the same with its place in a tree.
#pragma once

#include "base/code_page.h"
#include "store/download_flags.h"

#include <QFlags>
#include <QList>
#include <QSharedData>
#include <QString>

#include <array>

class ArchiveReader;
class ArchiveWriter;
class ItemTextReader;
enum class ItemTextEncoding;

using ItemId = quint32;
inline constexpr ItemId kNoItem = 0;
inline constexpr ItemId kRootId = 1;
inline constexpr ItemId kSettingsRootId = 65280;
inline constexpr ItemId kWebSearchFolderId = 65281;
inline constexpr ItemId kLinkBarFolderId = 65282;
inline constexpr ItemId kProxiesFolderId = 65284;
// In the place of the sibling to insert after.
inline constexpr ItemId kInsertFirst = 0;
inline constexpr ItemId kInsertLast = 65535;

// Seconds since 1970, UTC.
using ItemTime = qint32;
inline constexpr int kSecondsPerDay = 86400;
ItemTime CurrentItemTime();

enum class ItemType : qint32 {
    Absent = -1,  // what a tree answers for an id that it does not hold
    Root = 0,
    Folder = 1,
    Link = 2,
    Proxy = 3,
    FixedProxy = 4,
    LinkGroup = 5,
    SettingsRoot = 16,
    WebSearchFolder = 32,
    ReservedFolder = 48,
    LinkBarFolder = 64,
    ProxiesFolder = 80,
};

// Bits 0x10 to 0x800 hold the switches of a tab that the link opens in; TabDownloadsOf reads them.
enum class ItemFlag : quint32 {
    Expanded = 0x1,
    OwnTabSettings = 0x10000,  // without it, none of the flags for the tab applies
    TabLock = 0x20000,
    ShiftLock = 0x40000,
    Inherit = 0x80000,
};
Q_DECLARE_FLAGS(ItemFlags, ItemFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ItemFlags)

// A link keeps a tab's switches each at its own value, except that no dialogs (Download::Silent) is its bit 0x800.
inline constexpr DownloadFlags kItemDownloadBits = kMultimediaFlags | kSecurityFlags;
inline constexpr quint32 kItemSilentBit = 0x800;

inline DownloadFlags TabDownloadsOf(ItemFlags flags)
{
    DownloadFlags downloads = DownloadFlags::fromInt(flags.toInt()) & kItemDownloadBits;
    return downloads.setFlag(Download::Silent, flags.toInt() & kItemSilentBit);
}

// `flags` with the switches of `downloads` in place of its own, and every other bit kept.
inline ItemFlags WithTabDownloads(ItemFlags flags, DownloadFlags downloads)
{
    const quint32 bits = (downloads & kItemDownloadBits).toInt() | (downloads & Download::Silent ? kItemSilentBit : 0);
    return ItemFlags::fromInt((flags.toInt() & ~(kItemDownloadBits.toInt() | kItemSilentBit)) | bits);
}

// A page by its title and address.
struct PageLink {
    QString title;
    QString url;

    bool operator==(const PageLink&) const = default;
};

struct ProxyServer {
    QString host;
    QString port;

    bool operator==(const ProxyServer&) const = default;
};

enum class ProxyProtocol { Http, Https, Ftp, Gopher, Socks };
inline constexpr int kProxyProtocolCount = 5;

// The fields that the files have room for and nothing uses, kept so that what a file holds is kept. Hardly a record
// has any, so they take no room then; large collections are walked faster for it.
class SpareFields {
public:
    struct Values {
        std::array<quint32, 3> numbers{};
        std::array<ItemTime, 2> times{};
        std::array<StoredText, 3> texts;

        bool operator==(const Values&) const = default;
    };

    const Values& Get() const;
    void Set(Values&& values);

    bool operator==(const SpareFields& other) const { return Get() == other.Get(); }

private:
    struct Shared : QSharedData {
        Values values;
    };
    // A pointer of one word, which a record that has none pays for.
    QExplicitlySharedDataPointer<const Shared> m_values;  // null when all are zero or empty
};

class LinkItem {
public:
    LinkItem();
    LinkItem(ItemType type, StoredText title, StoredText url = {});
    // A record with nothing in it, for a reader to fill: a large file makes many, and each would otherwise ask for
    // the clock and share the title of a new item, only to replace both.
    struct Blank {};
    explicit LinkItem(Blank) : m_created(0), m_updated(0) {}

    // The texts as they leave the store, for views and for opening; what the files and formats hold is the
    // `Stored` form, which only the store and the edit boxes need.
    const QString& GetTitle() const { return m_title.Shown(); }
    const StoredText& StoredTitle() const { return m_title; }
    void SetTitle(StoredText title) { m_title = std::move(title); }
    // The address to open, in which kept bytes are percent-encoded; views show `StoredURL().Shown()`, and files take
    // the stored text. For a proxy entry, its bypass list.
    QString GetURL() const { return m_url.ForAddress(); }
    const StoredText& StoredURL() const { return m_url; }
    void SetURL(StoredText url) { m_url = std::move(url); }
    // For a proxy entry, its proxy definition.
    const QString& GetComment() const { return m_comment.Shown(); }
    const StoredText& StoredComment() const { return m_comment; }
    void SetComment(StoredText comment) { m_comment = std::move(comment); }
    ItemType GetType() const { return m_type; }
    void SetType(ItemType type) { m_type = type; }
    // 0 for none, 1 to 8 for A to H.
    qint32 GetRank() const { return m_rank; }
    void SetRank(qint32 rank) { m_rank = rank; }
    qint32 GetIcon() const { return m_icon; }
    void SetIcon(qint32 icon) { m_icon = icon; }

    ItemFlags GetFlags() const { return m_flags; }
    bool HasFlag(ItemFlag flag) const { return m_flags.testFlag(flag); }
    void SetFlag(ItemFlags mask, bool on) { m_flags = on ? m_flags | mask : m_flags & ~mask; }
    void SetFlags(ItemFlags flags) { m_flags = flags; }

    ItemTime GetCreated() const { return m_created; }
    ItemTime GetUpdated() const { return m_updated; }
    // 0 when there was no visit.
    ItemTime GetLastVisit() const { return m_visits.value(0); }
    int GetVisitCount() const { return int(m_visits.size()); }
    void AddVisit() { m_visits.prepend(CurrentItemTime()); }
    void ClearVisits() { m_visits.clear(); }
    // Forgets the visits that are 60 days old or older.
    void PruneVisits();

    // Takes every field of the source but the lead number.
    void Copy(const LinkItem& source);

    void Serialize(ArchiveWriter& archive) const;
    void Serialize(ArchiveReader& archive);

    // The record's lines in the item text of the clipboard.
    QByteArray ToText(ItemTextEncoding encoding) const;
    // False when the text holds no whole record here.
    bool FromText(ItemTextReader& reader);

    // The proxy definition of a proxy entry.
    ProxyServer GetProxyServer(ProxyProtocol protocol) const;
    bool IsSameProxy() const;
    bool IsBypassLocal() const;
    QString GetProxyList() const;
    QString GetProxyBypass() const;
    // Takes "scheme=host:port" apart.
    static ProxyServer SplitProxyEntry(QStringView entry);
    // `servers` is in the order of ProxyProtocol.
    void SetProxyDefinition(const std::array<ProxyServer, kProxyProtocolCount>& servers, bool bypassLocal,
                            bool sameProxy);

    bool operator==(const LinkItem&) const = default;

private:
    StoredText m_url;
    StoredText m_comment;
    qint32 m_icon = 0;
    ItemFlags m_flags = WithTabDownloads({}, kMultimediaFlags);
    ItemTime m_created;
    ItemTime m_updated;
    // The files have room for this and the spare fields. Nothing uses them, but what a file holds is kept.
    quint32 m_leadNumber = 0;
    QList<ItemTime> m_visits;  // newest first
    SpareFields m_spares;

    // What sorting reads comes last, beside the links of a tree's item, so that it all lies in one cache line.
    ItemType m_type = ItemType::Root;
    qint32 m_rank = 0;
    StoredText m_title;
};

// Its texts and lists may be moved in memory as they are, so large lists of records grow without copying them.
Q_DECLARE_TYPEINFO(LinkItem, Q_RELOCATABLE_TYPE);

class LinkTreeItem : public LinkItem {
public:
    using LinkItem::LinkItem;
    explicit LinkTreeItem(const LinkItem& record) : LinkItem(record) {}

    ItemId GetPrev() const { return m_prev; }
    void SetPrev(ItemId id) { m_prev = id; }
    ItemId GetNext() const { return m_next; }
    void SetNext(ItemId id) { m_next = id; }
    ItemId GetParent() const { return m_parent; }
    void SetParent(ItemId id) { m_parent = id; }
    ItemId GetChild() const { return m_child; }
    void SetChild(ItemId id) { m_child = id; }

    void Serialize(ArchiveWriter& archive) const;
    void Serialize(ArchiveReader& archive);

private:
    ItemId m_prev = kNoItem;
    ItemId m_next = kNoItem;
    ItemId m_parent = kNoItem;
    ItemId m_child = kNoItem;
};

Q_DECLARE_TYPEINFO(LinkTreeItem, Q_RELOCATABLE_TYPE);
