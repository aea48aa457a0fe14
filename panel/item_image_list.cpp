/*
 * Lays out the shared icon list as one range of indexes and maps it in both directions. The static
 * methods turn an item's type, variant and open state into an index; GetIcon turns an index into a
 * Drawing through DrawingAt and keeps the resulting icon. Both directions work from the same Strip
 * constants, which follow one another without gaps, so a strip that grows moves those that come
 * after it.
 */
#include "panel/item_image_list.h"

#include "kit/drawing.h"
#include "store/link_item.h"

namespace {

using namespace tint;

constexpr int kVariantCount = CItemImageList::kVariantCount;

// A run of the list that has the same number of images for each icon variant.
struct Strip {
    int first;
    int imagesPerVariant;

    constexpr int Count() const { return kVariantCount * imagesPerVariant; }
    constexpr int End() const { return first + Count(); }
    constexpr int Variant(int index) const { return (index - first) / imagesPerVariant; }
    // Images within a variant alternate between closed and open. With three per variant, offset 7
    // belongs to variant 2, and 7 % 3 = 1 makes it open.
    constexpr bool IsOpen(int index) const { return (index - first) % imagesPerVariant % 2 == 1; }
};

// The list begins with pairs of closed and open folders: the two roots, then spare ones.
constexpr int kRootImage = 0;
constexpr int kSettingsRootImage = 2;
// With 15 variants the folders take 20 to 79, the link groups 80 to 124 and the links 125 to 169,
// so the remaining images start at 170.
constexpr Strip kFolders{20, 4};
constexpr Strip kLinkGroups{kFolders.End(), 3};
constexpr Strip kLinks{kLinkGroups.End(), 3};
constexpr int kFirstMiscImage = kLinks.End();

// By variant. Bookmark files hold the variant, so the order is fixed.
constexpr Tint kFolderTints[kVariantCount] = {kAmber, kOrange, kRed,  kPink,  kPurple, kIndigo, kBlue, kSky,
                                              kTeal,  kGreen,  kLime, kBrown, kGrey,   kWhite,  kBlack};
// Link groups use all of these, links just the first twelve.
constexpr Tint kPageTints[kVariantCount] = {kBlue, kSky,    kTeal,   kGreen, kLime, kAmber, kOrange, kRed,
                                            kPink, kPurple, kIndigo, kBrown, kGrey, kWhite, kBlack};
// One for each spare pair: images 4 to 19 make eight pairs.
constexpr Tint kSpareTints[] = {kPurple, kPink, kRed, kWhite, kGreen, kTeal, kBlue, kAmber};
// The last link variants are pictures of their own.
constexpr Drawing kSpecialLinks[] = {{"browser_globe"}, {"browser_window", kTeal}, {"dead_link", kRed}};
constexpr Drawing kMiscDrawings[] = {{"up", kGreen},          {"unknown", kGrey}, {},
                                     {"folder_open", kAmber}, {"link"},           {"up", kGreen}};

constexpr int kImageCount = kFirstMiscImage + int(std::size(kMiscDrawings));

int IndexIn(const Strip& strip, int variant, bool open)
{
    // A variant outside 0 to 14 would otherwise reach into a neighbouring strip and show an
    // unrelated picture.
    if (variant < 0 || variant >= kVariantCount)
        return CItemImageList::GetMiscIconIndex(MiscIcon::Unknown);
    // An open folder of variant 3 gives 20 + 3 * 4 + 1 = 33, which DrawingAt reads back as variant
    // 3, open.
    return strip.first + variant * strip.imagesPerVariant + open;
}

Drawing Folder(bool open, const Tint& tint, const char* badge = nullptr)
{
    return {open ? "folder_open" : "folder", tint, badge};
}

Drawing GeneralDrawing(int index)
{
    constexpr const char* kRootBadges[] = {"badge_star", "badge_gear"};
    const bool open = index % 2 == 1;
    const size_t pair = index / 2;
    if (pair < std::size(kRootBadges))
        return Folder(open, kAmber, kRootBadges[pair]);
    return Folder(open, kSpareTints[pair - std::size(kRootBadges)]);
}

Drawing LinkDrawing(int variant)
{
    constexpr int kFirstSpecial = kVariantCount - int(std::size(kSpecialLinks));
    // Variants 12 to 14 take the three special pictures, so variant 13 gives entry 1.
    return variant < kFirstSpecial ? Drawing{"link", kPageTints[variant]} : kSpecialLinks[variant - kFirstSpecial];
}

Drawing DrawingAt(int index)
{
    // The ranges are tested in ascending order, so an upper bound is enough for each. The index
    // must lie within the list, which GetIcon sees to.
    if (index < kFolders.first)
        return GeneralDrawing(index);
    if (index < kFolders.End())
        return Folder(kFolders.IsOpen(index), kFolderTints[kFolders.Variant(index)]);
    if (index < kLinkGroups.End())
        return {kLinkGroups.IsOpen(index) ? "link_group_open" : "link_group", kPageTints[kLinkGroups.Variant(index)]};
    if (index < kLinks.End())
        return LinkDrawing(kLinks.Variant(index));
    return kMiscDrawings[index - kFirstMiscImage];
}

}  // namespace

CItemImageList::CItemImageList() : m_icons(kImageCount) {}

int CItemImageList::GetIconIndex(const LinkItem& item, bool open)
{
    switch (item.GetType()) {
    case ItemType::Root:
        return kRootImage + open;
    case ItemType::SettingsRoot:
        return kSettingsRootImage + open;
    case ItemType::Folder:
    case ItemType::WebSearchFolder:
    case ItemType::ReservedFolder:
    case ItemType::LinkBarFolder:
    case ItemType::ProxiesFolder:
        return GetFolderIconIndex(item.GetIcon(), open);
    case ItemType::Link:
    case ItemType::Proxy:
    case ItemType::FixedProxy:
        return GetLinkIconIndex(item.GetIcon());
    case ItemType::LinkGroup:
        return GetLinkGroupIconIndex(item.GetIcon(), open);
    default:
        return GetMiscIconIndex(MiscIcon::Unknown);
    }
}

int CItemImageList::GetFolderIconIndex(int variant, bool open)
{
    return IndexIn(kFolders, variant, open);
}

int CItemImageList::GetLinkGroupIconIndex(int variant, bool open)
{
    return IndexIn(kLinkGroups, variant, open);
}

int CItemImageList::GetLinkIconIndex(int variant)
{
    // A link has no open state and uses the first of its three images.
    return IndexIn(kLinks, variant, false);
}

int CItemImageList::GetMiscIconIndex(MiscIcon icon)
{
    return kFirstMiscImage + int(icon);
}

QIcon CItemImageList::GetIcon(int index) const
{
    if (index < 0 || index >= kImageCount)
        index = GetMiscIconIndex(MiscIcon::Unknown);
    // Taken by reference, so that an icon drawn now stays in the list for later calls.
    QIcon& icon = m_icons[index];
    if (icon.isNull())
        icon = DrawingIcon(DrawingAt(index));
    return icon;
}
