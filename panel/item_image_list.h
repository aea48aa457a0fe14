// The one list of icons for bookmark items, so that an image index means the same picture in every view. It turns an
// item's type and icon variant into an index.
#pragma once

#include <QIcon>

#include <vector>

class LinkItem;

enum class MiscIcon { Up, Unknown, Empty, OpenFolder, Link };

class CItemImageList {
public:
    static constexpr int kVariantCount = 15;

    CItemImageList();

    // A type or variant that has no picture gives the index of MiscIcon::Unknown.
    static int GetIconIndex(const LinkItem& item, bool open);
    static int GetFolderIconIndex(int variant, bool open);
    static int GetLinkGroupIconIndex(int variant, bool open);
    static int GetLinkIconIndex(int variant);
    static int GetMiscIconIndex(MiscIcon icon);

    // The icons are kItemIconSize; an index outside the list gives MiscIcon::Unknown.
    QIcon GetIcon(int index) const;
    QIcon GetIcon(const LinkItem& item, bool open) const { return GetIcon(GetIconIndex(item, open)); }

private:
    mutable std::vector<QIcon> m_icons;  // each made on first use
};
