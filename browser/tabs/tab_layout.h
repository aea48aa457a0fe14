// Arranges the tabs of a strip.
#pragma once

#include "store/property_store.h"

#include <QRect>

#include <vector>

struct TabLayoutRequest {
    TabPlacement placement = TabPlacement::Bottom;
    bool multiLine = false;
    bool fixedWidth = false;
    std::vector<int> widths;  // what each tab would like
    int tabHeight = 0;
    QSize room;  // of the strip and the views together
};

struct TabLayout {
    std::vector<QRect> tabs;  // from the strip's top left corner, before scrolling
    QSize content;            // what the tabs cover
    int thickness = 0;        // the strip's height, or its width when it stands at the right
    // The direction in which the content can be larger than the strip.
    Qt::Orientation scrolling = Qt::Horizontal;
};

// At the top and bottom the tabs form one row, or as many rows as they need; at the right one column, or as many as
// they need. Rows or columns never take more than half of the room, and what does not fit is reached by scrolling.
TabLayout LayOutTabs(const TabLayoutRequest& request);
