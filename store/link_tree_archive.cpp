// How a LinkTree is written into and read from the bookmark and history files.
#include "store/archive.h"
#include "store/link_tree.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A key of one digit, a tag, and a record of the older layout with empty texts and no visits.
constexpr qsizetype kSmallestEntry = 54;

// The entries of a file stand in the order of a hash table of 17 buckets, the newest of each bucket first.
constexpr quint32 kBucketCount = 17;

// The key of an id: its decimal digits.
struct Key {
    std::array<char, 10> digits;
    qsizetype size;

    explicit Key(ItemId id) : size(std::to_chars(digits.begin(), digits.end(), id).ptr - digits.begin()) {}
    QByteArrayView View() const { return {digits.data(), size}; }
};

quint32 BucketOf(ItemId id)
{
    quint32 hash = 0;
    const Key key(id);
    for (const char digit : key.View())
        hash = hash * 33 + digit;
    return hash % kBucketCount;
}

// The id that the key gives in plain decimal, without a sign or leading zeros; 0 for any other key.
ItemId IdOfKey(QByteArrayView key)
{
    if (key.isEmpty() || key.size() > 10 || key.front() == '0')
        return kNoItem;
    quint64 id = 0;
    for (const char digit : key) {
        if (digit < '0' || digit > '9')
            return kNoItem;
        id = id * 10 + (digit - '0');
    }
    return id <= std::numeric_limits<ItemId>::max() ? ItemId(id) : kNoItem;
}

// Reads what precedes a record. Answers 0 unless that is an id in plain decimal and a tag.
ItemId ReadEntryHead(ArchiveReader& archive)
{
    QString wide;
    const auto stored = archive.ReadStoredText(wide);
    const QByteArray wideKey = stored ? QByteArray() : wide.toLatin1();
    const ItemId id = IdOfKey(stored ? *stored : QByteArrayView(wideKey));
    archive.ReadRecordTag();
    return archive.IsDamaged() ? kNoItem : id;
}

// Which ids a walk has reached. Ids of files are mostly small, so those are bits.
class IdSet {
public:
    bool contains(ItemId id) const
    {
        return id < kDenseIds ? m_dense[id / 64] >> (id % 64) & 1 : m_sparse.contains(id);
    }
    // `id` must not be in the set yet.
    IdSet& operator<<(ItemId id)
    {
        if (id < kDenseIds)
            m_dense[id / 64] |= quint64(1) << (id % 64);
        else
            m_sparse.insert(id);
        ++m_size;
        return *this;
    }
    int size() const { return m_size; }

private:
    static constexpr ItemId kDenseIds = 0x10000;

    std::vector<quint64> m_dense = std::vector<quint64>(kDenseIds / 64);
    QSet<ItemId> m_sparse;
    int m_size = 0;
};

}  // namespace

// Follows the first-child and next-sibling links that were read, which give the tree its shape, and sets all other
// links from them. Afterwards every link names an item that is there.
class LinkTree::LinkChecker {
public:
    explicit LinkChecker(IdMap<Node>& nodes) : m_nodes(nodes) {}

    // False for a missing root, a cycle, or an item that can be reached in two ways.
    bool Check()
    {
        if (!m_nodes.Contains(kRootId) || !Walk(kRootId))
            return false;
        if (m_reached.size() == m_nodes.Size())
            return true;
        // What a broken link has cut off is not shown, but it is kept, and so it must be sound too.
        return std::ranges::all_of(DetachStrays(), [this](ItemId head) { return Walk(head); }) &&
               m_reached.size() == m_nodes.Size();
    }

private:
    bool IsStray(ItemId id) const { return m_nodes.Contains(id) && !m_reached.contains(id); }

    // Removes the links from unreached items into the tree, and answers those of them that nothing links to.
    QSet<ItemId> DetachStrays()
    {
        QSet<ItemId> strays;
        QSet<ItemId> linked;
        m_nodes.ForEach([&](ItemId id, const Node&) {
            if (IsStray(id))
                strays << id;
        });
        for (const ItemId id : std::as_const(strays)) {
            LinkTreeItem& item = m_nodes.Find(id)->item;
            if (!IsStray(item.GetChild()))
                item.SetChild(kNoItem);
            if (!IsStray(item.GetNext()))
                item.SetNext(kNoItem);
            linked << item.GetChild() << item.GetNext();
        }
        return strays - linked;
    }

    ItemId IfPresent(ItemId id) const { return m_nodes.Contains(id) ? id : kNoItem; }

    bool Walk(ItemId head)
    {
        struct Chain {
            ItemId parent;
            ItemId first;
        };
        for (std::vector<Chain> chains{{kNoItem, head}}; !chains.empty();) {
            const auto [parent, first] = chains.back();
            chains.pop_back();
            ItemId previous = kNoItem;
            int count = 0;
            for (ItemId id = first; id; ++count) {
                if (m_reached.contains(id))
                    return false;
                m_reached << id;
                LinkTreeItem& item = m_nodes.Find(id)->item;
                item.SetParent(parent);
                item.SetPrev(previous);
                item.SetNext(IfPresent(item.GetNext()));
                item.SetChild(IfPresent(item.GetChild()));
                if (item.GetChild())
                    chains.push_back({id, item.GetChild()});
                previous = std::exchange(id, item.GetNext());
            }
            if (Node* owner = m_nodes.Find(parent)) {
                owner->lastChild = previous;
                owner->childCount = count;
            }
        }
        return true;
    }

    IdMap<Node>& m_nodes;
    IdSet m_reached;
};

void LinkTree::Serialize(ArchiveWriter& archive) const
{
    // The records are written in the order in which they lie in memory, which is far quicker than jumping about
    // in a large tree, and then put into the order of the file.
    struct Entry {
        quint64 place;
        ItemId id;
        qsizetype start;
        qsizetype end;
    };
    std::vector<Entry> entries;
    entries.reserve(m_nodes.Size());
    // Records take some hundred bytes.
    constexpr qsizetype kLikelyRecordSize = 128;
    ArchiveWriter records;
    records.Reserve(m_nodes.Size() * kLikelyRecordSize);
    m_nodes.ForEach([&](ItemId id, const Node& node) {
        const qsizetype start = records.Size();
        node.item.Serialize(records);
        entries.push_back({quint64(BucketOf(id)) << 32 | ~node.sequence, id, start, records.Size()});
    });
    std::ranges::sort(entries, {}, &Entry::place);

    const QByteArrayView bytes = records.Bytes();
    // A key, a tag and a length take up to 28 bytes.
    archive.Reserve(archive.Size() + bytes.size() + qsizetype(entries.size()) * 28);
    archive.WriteCount(quint32(entries.size()));
    for (const Entry& entry : entries) {
        archive.WriteCountedBytes(Key(entry.id).View());
        archive.WriteRecordTag();
        archive.WriteBytes(bytes.sliced(entry.start, entry.end - entry.start));
    }
}

bool LinkTree::Serialize(ArchiveReader& archive)
{
    // The entries of a file stand in the order of its hash table, which scatters neighbouring items all over it.
    // The records are first found, then read in the order of their ids, so that neighbours lie side by side in
    // memory, their texts too, and the walks over the tree that follow find them there.
    struct Entry {
        ItemId id;
        quint32 sequence;
        const char* record;
        qsizetype textUnits;  // at most
    };
    const quint32 count = archive.ReadCount(kSmallestEntry);
    std::vector<Entry> entries;
    entries.reserve(count);
    {
        LinkTreeItem passed;
        archive.SetSkipTexts(true);
        for (quint32 i = 0; i < count; ++i) {
            const ItemId id = ReadEntryHead(archive);
            if (!id)
                return false;
            const char* record = archive.Rest().data();
            const qsizetype unitsBefore = archive.PassedUnits();
            passed.Serialize(archive);
            entries.push_back({id, i, record, archive.PassedUnits() - unitsBefore});
        }
        archive.SetSkipTexts(false);
    }
    // With a count that is too small, the next save would drop the entries behind it.
    ArchiveReader rest = archive;
    if (archive.IsDamaged() || ReadEntryHead(rest))
        return false;

    // The ids of files are mostly small, and are put in order by a table; the others follow in the order of the
    // file. Of entries with the same id, the last one counts.
    constexpr ItemId kTabledIds = 0x10000;
    std::vector<quint32> byId;
    std::vector<quint32> others;
    for (quint32 i = 0; i < count; ++i) {
        const ItemId id = entries[i].id;
        if (id >= kTabledIds) {
            others.push_back(i);
            continue;
        }
        if (id >= byId.size())
            byId.resize(std::max<std::size_t>(id + 1, 2 * byId.size()));
        byId[id] = i + 1;
    }
    IdMap<Node> nodes;
    nodes.ReserveWholePages(true);
    const char* end = archive.Rest().data();
    const auto read = [&](const Entry& entry, SharedTexts* texts) {
        ArchiveReader record(QByteArrayView(entry.record, end));
        record.SetLayout(archive.Layout());
        record.SetSharedTexts(texts);
        Node& node = nodes.Insert(entry.id, Node{LinkTreeItem(LinkItem::Blank{})});
        node.item.Serialize(record);
        node.sequence = entry.sequence;
    };
    // Read in this order, the records lie all over the file; the next few are fetched while one is read.
    std::vector<const Entry*> order;
    order.reserve(count);
    for (const quint32 place : byId) {
        if (place)
            order.push_back(&entries[place - 1]);
    }
    // The texts of neighbours share their room, a few dozen records at a time: fewer and larger pieces of memory,
    // and little of it held for long by a text that outlives the others.
    constexpr std::size_t kAhead = 8;
    constexpr std::size_t kRecordsSharing = 32;
    std::optional<SharedTexts> texts;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i % kRecordsSharing == 0) {
            qsizetype units = 0;
            for (std::size_t j = i; j < std::min(i + kRecordsSharing, order.size()); ++j)
                units += order[j]->textUnits;
            texts.emplace(units);
        }
        if (i + kAhead < order.size()) {
            const char* next = order[i + kAhead]->record;
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
            __builtin_prefetch(next + 128);
        }
        read(*order[i], &*texts);
    }
    texts.reset();
    for (const quint32 i : others)
        read(entries[i], nullptr);
    nodes.ReserveWholePages(false);
    nodes.Squeeze();
    if (!LinkChecker(nodes).Check())
        return false;
    Replace(std::move(nodes), count);
    return true;
}
