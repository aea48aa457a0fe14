// How a LinkTree is written into and read from the bookmark and history files.
#include "store/archive.h"
#include "store/link_tree.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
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
    const quint32 count = archive.ReadCount(kSmallestEntry);
    IdMap<Node> nodes;
    nodes.ReserveWholePages(true);
    for (quint32 i = 0; i < count; ++i) {
        const ItemId id = ReadEntryHead(archive);
        if (!id)
            return false;
        Node& node = nodes[id];
        node.item.Serialize(archive);
        node.sequence = i;
    }
    nodes.ReserveWholePages(false);
    nodes.Squeeze();
    // With a count that is too small, the next save would drop the entries behind it.
    ArchiveReader rest = archive;
    if (archive.IsDamaged() || ReadEntryHead(rest) || !LinkChecker(nodes).Check())
        return false;
    Replace(std::move(nodes), count);
    return true;
}
