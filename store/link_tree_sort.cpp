// How LinkTreeEx sorts the children of an item.
#include "store/link_tree_ex.h"

#include <QtEndian>

#include <algorithm>
#include <optional>

namespace {

// The first 16 bytes of a text, as two numbers that compare as the bytes do.
using TextKey = std::array<quint64, 2>;

TextKey KeyOf(const StoredText& text)
{
    std::array<char, sizeof(TextKey)> bytes{};
    text.BytesStart(bytes.data(), bytes.size());
    return {qFromBigEndian<quint64>(&bytes[0]), qFromBigEndian<quint64>(&bytes[sizeof(quint64)])};
}

// What the comparison reads of one child. Only the comment column needs a second text, and a small key is a good
// part of the speed of sorting a large folder.
template <int kTexts>
struct SortKey {
    ItemId id;
    quint32 place;  // before the sort
    ItemType type;
    // Compared in this order. What the column does not look at is zero.
    qint32 number = 0;
    std::array<TextKey, kTexts> texts{};  // the comment first, if any, then the title
};

template <int kTexts>
SortKey<kTexts> KeyOf(ItemId id, quint32 place, const LinkItem& item, SortColumn column)
{
    SortKey<kTexts> key{id, place, item.GetType()};
    switch (column) {
    case SortColumn::Title:
        break;
    case SortColumn::Comment:
        key.texts.front() = KeyOf(item.StoredComment());
        break;
    case SortColumn::Rank:
        key.number = item.GetRank() ? item.GetRank() : std::numeric_limits<qint32>::max();
        break;
    case SortColumn::Use:
        key.number = -item.GetVisitCount();
        break;
    default:
        return key;
    }
    key.texts.back() = KeyOf(item.StoredTitle());
    return key;
}

template <int kTexts>
Q_ALWAYS_INLINE bool Precedes(const SortKey<kTexts>& a, const SortKey<kTexts>& b, GeneralOptions options)
{
    const bool folderAndLink = std::minmax(a.type, b.type) == std::minmax(ItemType::Folder, ItemType::Link);
    if (folderAndLink && options.testFlag(General::FoldersFirst))
        return a.type == ItemType::Folder;
    if (folderAndLink && options.testFlag(General::LinksFirst))
        return a.type == ItemType::Link;
    return std::tie(a.number, a.texts) < std::tie(b.number, b.texts);
}

// A stable merge sort. With link groups among folders and links the comparison is not transitive, which the
// standard algorithms do not allow. Short runs are sorted by insertion first, and runs that are in order already are
// not merged, so that a folder that was sorted before costs little.
template <typename Key>
void MergeSort(std::vector<Key>& keys, GeneralOptions options)
{
    constexpr std::size_t kRun = 8;
    for (std::size_t start = 0; start < keys.size(); start += kRun) {
        const std::size_t end = std::min(start + kRun, keys.size());
        for (std::size_t i = start + 1; i < end; ++i) {
            for (std::size_t j = i; j > start && Precedes(keys[j], keys[j - 1], options); --j)
                std::swap(keys[j], keys[j - 1]);
        }
    }
    std::vector<Key> merged(keys.size());
    for (std::size_t width = kRun; width < keys.size(); width *= 2) {
        for (std::size_t start = 0; start < keys.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, keys.size());
            const std::size_t end = std::min(middle + width, keys.size());
            if (middle == end || !Precedes(keys[middle], keys[middle - 1], options)) {
                std::copy(keys.begin() + start, keys.begin() + end, merged.begin() + start);
                continue;
            }
            for (std::size_t left = start, right = middle, out = start; out < end; ++out) {
                const bool takeRight = left == middle || (right < end && Precedes(keys[right], keys[left], options));
                merged[out] = keys[takeRight ? right++ : left++];
            }
        }
        keys.swap(merged);
    }
}

// The children of `id` in their sorted order, and the new place of each in the present order. Nothing when they
// are in order already, as those of a file that was sorted before mostly are.
template <int kTexts>
std::optional<std::pair<std::vector<ItemId>, std::vector<quint32>>>
SortedOrder(const LinkTreeSnapshot& tree, ItemId id, SortColumn column, GeneralOptions options)
{
    using Key = SortKey<kTexts>;
    // The texts lie elsewhere in memory, and in a large tree mostly beyond the processor's caches. So the children
    // are found first, and then the texts of those a few places on are fetched while each key is taken.
    std::vector<std::pair<ItemId, const LinkTreeItem*>> children;
    children.reserve(tree.GetChildCount(id));
    for (ItemId child = tree.GetChild(id); child;) {
        const LinkTreeItem* item = tree.Find(child);
        children.emplace_back(child, item);
        child = item->GetNext();
    }
    constexpr std::size_t kAhead = 8;
    std::vector<Key> keys;
    keys.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i + kAhead < children.size()) {
            const LinkItem& later = *children[i + kAhead].second;
            __builtin_prefetch(later.GetTitle().constData());
            if (kTexts > 1)
                __builtin_prefetch(later.GetComment().constData());
        }
        keys.push_back(KeyOf<kTexts>(children[i].first, quint32(i), *children[i].second, column));
    }
    const auto before = [options](const Key& a, const Key& b) { return Precedes(a, b, options); };
    if (std::ranges::is_sorted(keys, before))
        return std::nullopt;
    MergeSort(keys, options);

    std::vector<ItemId> order(keys.size());
    std::vector<quint32> places(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        order[i] = keys[i].id;
        places[keys[i].place] = quint32(i);
    }
    return std::pair(std::move(order), std::move(places));
}

}  // namespace

void LinkTreeEx::SortChildren(ItemId id, SortColumn column, GeneralOptions options)
{
    if (column == SortColumn::None || GetChildCount(id) < 2)
        return;
    const auto sorted = column == SortColumn::Comment ? SortedOrder<2>(*this, id, column, options)
                                                      : SortedOrder<1>(*this, id, column, options);
    if (sorted)
        Reorder(id, sorted->first, sorted->second);
}

void LinkTreeEx::SortRecursive(ItemId id, SortColumn column, GeneralOptions options)
{
    // Found in the order of memory, which is quicker than following the tree; each folder is sorted on its own.
    std::vector<ItemId> parents;
    m_nodes.ForEach([&](ItemId member, const Node& node) {
        if (node.item.GetChild() && (member == id || IsDescendant(member, id)))
            parents.push_back(member);
    });
    for (const ItemId parent : parents)
        SortChildren(parent, column, options);
}
