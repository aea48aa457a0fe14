// How LinkTreeEx sorts the children of an item.
#include "base/code_page.h"
#include "store/link_tree_ex.h"

#include <QtEndian>

#include <algorithm>

namespace {

// The first 16 bytes of a text, as two numbers that compare as the bytes do.
using TextKey = std::array<quint64, 2>;

TextKey KeyOf(const QString& text)
{
    std::array<char, sizeof(TextKey)> bytes{};
    cp932::BytesStart(text, bytes.data(), bytes.size());
    return {qFromBigEndian<quint64>(&bytes[0]), qFromBigEndian<quint64>(&bytes[sizeof(quint64)])};
}

struct SortKey {
    ItemId id;
    quint32 place;  // before the sort
    ItemType type;
    // Compared in this order. What the column does not look at is zero.
    qint64 number = 0;
    TextKey comment{};
    TextKey title{};
};

SortKey KeyOf(ItemId id, quint32 place, const LinkItem& item, SortColumn column)
{
    SortKey key{id, place, item.GetType()};
    switch (column) {
    case SortColumn::Title:
        break;
    case SortColumn::Comment:
        key.comment = KeyOf(item.GetComment());
        break;
    case SortColumn::Rank:
        key.number = item.GetRank() ? item.GetRank() : std::numeric_limits<qint64>::max();
        break;
    case SortColumn::Use:
        key.number = -item.GetVisitCount();
        break;
    default:
        return key;
    }
    key.title = KeyOf(item.GetTitle());
    return key;
}

Q_ALWAYS_INLINE bool Precedes(const SortKey& a, const SortKey& b, GeneralOptions options)
{
    const bool folderAndLink = std::minmax(a.type, b.type) == std::minmax(ItemType::Folder, ItemType::Link);
    if (folderAndLink && options.testFlag(General::FoldersFirst))
        return a.type == ItemType::Folder;
    if (folderAndLink && options.testFlag(General::LinksFirst))
        return a.type == ItemType::Link;
    return std::tie(a.number, a.comment, a.title) < std::tie(b.number, b.comment, b.title);
}

// A stable merge sort. With link groups among folders and links the comparison is not transitive, which the
// standard algorithms do not allow. Short runs are sorted by insertion first, and runs that are in order already are
// not merged, so that a folder that was sorted before costs little.
void MergeSort(std::vector<SortKey>& keys, GeneralOptions options)
{
    constexpr std::size_t kRun = 8;
    for (std::size_t start = 0; start < keys.size(); start += kRun) {
        const std::size_t end = std::min(start + kRun, keys.size());
        for (std::size_t i = start + 1; i < end; ++i) {
            for (std::size_t j = i; j > start && Precedes(keys[j], keys[j - 1], options); --j)
                std::swap(keys[j], keys[j - 1]);
        }
    }
    std::vector<SortKey> merged(keys.size());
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

}  // namespace

void LinkTreeEx::SortChildren(ItemId id, SortColumn column, GeneralOptions options)
{
    if (column == SortColumn::None || GetChildCount(id) < 2)
        return;
    std::vector<SortKey> keys;
    keys.reserve(GetChildCount(id));
    for (ItemId child = GetChild(id); child;) {
        const LinkTreeItem& item = *Find(child);
        keys.push_back(KeyOf(child, quint32(keys.size()), item, column));
        child = item.GetNext();
    }
    // A folder that was sorted before, as those of a file mostly are, stays as it is.
    const auto before = [options](const SortKey& a, const SortKey& b) { return Precedes(a, b, options); };
    if (std::ranges::is_sorted(keys, before))
        return;
    MergeSort(keys, options);

    std::vector<ItemId> order(keys.size());
    std::vector<quint32> places(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        order[i] = keys[i].id;
        places[keys[i].place] = quint32(i);
    }
    Reorder(id, order, places);
}

void LinkTreeEx::SortRecursive(ItemId id, SortColumn column, GeneralOptions options)
{
    std::vector<ItemId> parents;
    ForEachInSubtree(id, [&](ItemId member, const LinkTreeItem& item, int) {
        if (item.GetChild())
            parents.push_back(member);
    });
    for (const ItemId parent : parents)
        SortChildren(parent, column, options);
}
