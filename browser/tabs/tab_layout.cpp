/*
 * Computes the rectangles of the tabs, the strip's thickness and its scrolling direction from
 * sizes alone, without touching a widget. Rows are filled from left to right, columns from top to
 * bottom. Both ways divide by the tab height, which must be above zero.
 */
#include "browser/tabs/tab_layout.h"

#include <algorithm>
#include <span>

namespace {

// A column that followed its labels would resize the page whenever a title arrives.
constexpr int kColumnWidth = 180;

void FillRow(std::span<QRect> row, int width)
{
    const int count = int(row.size());
    // QRect::right() is one less than the true edge. Sharing out by edges leaves no gaps and loses
    // no pixel: three tabs of 50 in 160 become 53, 53 and 54 wide.
    const int spare = width - (row.back().right() + 1);
    for (int i = 0; i < count; ++i)
        row[i].adjust(spare * i / count, 0, spare * (i + 1) / count, 0);
}

TabLayout LayOutRows(const TabLayoutRequest& request)
{
    const int room = std::max(request.room.width(), 1);
    const bool fill = !request.fixedWidth;
    TabLayout layout;
    std::size_t rowStart = 0;
    QPoint next;
    for (const int wanted : request.widths) {
        // Capped at the room, so the first tab of a row never wraps and FillRow never gets an
        // empty row. The last row is not stretched, as filling happens when the next one begins.
        const int width = request.multiLine ? std::min(wanted, room) : wanted;
        if (request.multiLine && next.x() + width > room) {
            if (fill)
                FillRow(std::span(layout.tabs).subspan(rowStart), room);
            rowStart = layout.tabs.size();
            next = {0, next.y() + request.tabHeight};
        }
        layout.tabs.emplace_back(next, QSize(width, request.tabHeight));
        next.rx() += width;
    }

    layout.content = {request.multiLine ? room : next.x(), next.y() + request.tabHeight};
    // Half of the room at the most, so that the page stays readable; two rows at the least: the scroll buttons take
    // one.
    const int maxRows = std::max(2, request.room.height() / 2 / request.tabHeight);
    // With a room 600 high and tabs of 20, up to 15 rows show; 16 rows make the content 320 high
    // and the strip 300.
    layout.thickness = std::min(layout.content.height(), maxRows * request.tabHeight);
    layout.scrolling = request.multiLine ? Qt::Vertical : Qt::Horizontal;
    return layout;
}

int DivideUp(int number, int by)
{
    return (number + by - 1) / by;
}

TabLayout LayOutColumns(const TabLayoutRequest& request)
{
    const int count = int(request.widths.size());
    const int half = std::max(request.room.width() / 2, 1);
    const int width = std::clamp(request.fixedWidth && count > 0 ? request.widths.front() : kColumnWidth, 1, half);
    const int maxColumns = request.multiLine ? half / width : 1;
    // A room of 800 by 600 has space for two columns of 180. With tabs of 20, 50 tabs stand 30 to
    // a column, but 80 need 40 to a column and scroll.
    const int perColumn = std::max({1, request.room.height() / request.tabHeight, DivideUp(count, maxColumns)});

    TabLayout layout;
    for (int i = 0; i < count; ++i)
        layout.tabs.emplace_back(i / perColumn * width, i % perColumn * request.tabHeight, width, request.tabHeight);
    // Without tabs the strip still keeps the width of one column.
    layout.thickness = std::max(1, DivideUp(count, perColumn)) * width;
    layout.content = {layout.thickness, std::min(count, perColumn) * request.tabHeight};
    layout.scrolling = Qt::Vertical;
    return layout;
}

}  // namespace

TabLayout LayOutTabs(const TabLayoutRequest& request)
{
    return request.placement == TabPlacement::Right ? LayOutColumns(request) : LayOutRows(request);
}
