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
    ItemType type;
    // Compared in this order. What the column does not look at is zero.
    qint64 number = 0;
    TextKey comment{};
    TextKey title{};
};

SortKey KeyOf(ItemId id, const LinkItem& item, SortColumn column)
{
    SortKey key{id, item.GetType()};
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

bool Precedes(const SortKey& a, const SortKey& b, GeneralOptions options)
{
    const bool folderAndLink = std::minmax(a.type, b.type) == std::minmax(ItemType::Folder, ItemType::Link);
    if (folderAndLink && options.testFlag(General::FoldersFirst))
        return a.type == ItemType::Folder;
    if (folderAndLink && options.testFlag(General::LinksFirst))
        return a.type == ItemType::Link;
    return std::tie(a.number, a.comment, a.title) < std::tie(b.number, b.comment, b.title);
}

// A stable merge sort. With link groups among folders and links the comparison is not transitive, which the
// standard algorithms do not allow.
void MergeSort(std::vector<SortKey>& keys, GeneralOptions options)
{
    std::vector<SortKey> merged(keys.size());
    for (std::size_t width = 1; width < keys.size(); width *= 2) {
        for (std::size_t start = 0; start < keys.size(); start += 2 * width) {
            const std::size_t middle = std::min(start + width, keys.size());
            const std::size_t end = std::min(middle + width, keys.size());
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
    for (ItemId child = GetChild(id); child; child = GetNext(child))
        keys.push_back(KeyOf(child, *Find(child), column));
    MergeSort(keys, options);

    std::vector<ItemId> order(keys.size());
    std::ranges::transform(keys, order.begin(), &SortKey::id);
    Reorder(id, order);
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
