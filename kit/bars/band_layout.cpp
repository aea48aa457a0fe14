/*
 * Computes the rows and rectangles of bands, and the states that follow from a drag, a toggle, a
 * new height or stored text. The order in the vector is the order on screen, with row numbers that
 * never decrease. PlaceBands turns states into rectangles; DragBand and ToggleBandWidth read those
 * rectangles and answer with changed states, whose rectangles are stale until PlaceBands runs
 * again. FitBandsToHeight does its own placing, and RestoreBands needs none.
 */
#include "kit/bars/band_layout.h"

#include <algorithm>
#include <span>

namespace {

using BandRow = std::span<Band>;

Bands::iterator Find(Bands& bands, BandId id)
{
    return std::ranges::find(bands, id, [](const Band& band) { return band.state.id; });
}

BandRow RowOf(Bands& bands, int row)
{
    // A binary search, which relies on the rows being in ascending order. The span points into the
    // vector and must not outlive an insertion or removal.
    return std::ranges::equal_range(bands, row, {}, &Band::row);
}

std::vector<Band*> VisibleBands(BandRow row)
{
    std::vector<Band*> visible;
    for (Band& band : row) {
        if (band.IsVisible())
            visible.push_back(&band);
    }
    return visible;
}

bool TakesRest(const Band* band)
{
    return band->state.width >= kRestOfRow;
}

void AssignRows(Bands& bands, int width)
{
    int row = 0;
    int used = 0;
    for (Band& band : bands) {
        const int least = band.IsVisible() ? band.leastWidth : 0;
        // With a width of 300 and least widths of 120, 100 and 150, the third would reach 370 and
        // starts a row. The test of `used` lets a band that is wider than the window have a row
        // without an empty one before it. Hidden bands need no room, but their breaks still count.
        if (band.state.style.testFlag(BandStyle::Break) || (used > 0 && least > 0 && used + least > width)) {
            ++row;
            used = 0;
        }
        band.row = row;
        used += least;
    }
}

void ShareWidth(const std::vector<Band*>& visible, int width)
{
    int spare = width;
    for (const Band* band : visible)
        spare -= band->leastWidth;
    for (Band* band : visible) {
        // A band that takes the rest first asks for just its natural width, so that those to its
        // right get their wishes before it receives what is left.
        const bool natural = band->state.width == kNaturalBandWidth || TakesRest(band);
        const int wanted = natural ? band->naturalWidth : band->state.width;
        const int granted = std::max(0, std::min(wanted - band->leastWidth, spare));
        band->rect.setWidth(band->leastWidth + granted);
        spare -= granted;
    }
    // Needs at least one visible band. In a row of 400, a band of least 100 and natural 150 gets
    // 150; a second of least 50 that wants 200 gets that and the last 50. If the least widths
    // exceed the row, the spare is negative and narrows the band instead.
    const auto taker = std::ranges::find_if(visible, TakesRest);
    (taker == visible.end() ? visible.back() : *taker)->rect.adjust(0, 0, spare, 0);
}

// Returns the height of the row.
int PlaceRow(BandRow row, int top, int width)
{
    // Hidden bands keep this width of 0, so they do not push the later ones along.
    for (Band& band : row)
        band.rect = {};
    const std::vector<Band*> visible = VisibleBands(row);
    if (visible.empty())
        return 0;
    ShareWidth(visible, width);
    const int height = std::ranges::max(visible, {}, &Band::height)->height;
    int left = 0;
    for (Band& band : row) {
        band.rect = {left, top, band.rect.width(), height};
        left += band.rect.width();
    }
    return height;
}

int RowAt(const Bands& placed, int y)
{
    // The answers beyond the rows, even -1, serve for ordering; the next PlaceBands numbers the
    // rows anew.
    if (y < 0)
        return placed.front().row - 1;
    const auto found = std::ranges::find_if(placed, [y](const Band& band) { return y <= band.rect.bottom(); });
    return found == placed.end() ? placed.back().row + 1 : found->row;
}

// Moves the border between a band and the one before it, and keeps the widths that the row then has.
void MoveLeftEdge(const std::vector<Band*>& visible, Band& band, int x)
{
    const auto place = std::ranges::find(visible, &band);
    if (place == visible.begin())
        return;
    Band& previous = **(place - 1);
    int edge = 0;
    // Summed from the widths, because a band that has just changed places still has its old left
    // edge.
    for (const Band* before : std::span(visible.begin(), place))
        edge += before->rect.width();
    // Neither band may fall below its least width. With the edge at 200, x at 280 and a right band
    // of 150 with least 100, the shift is 50 and not 80.
    const int shift =
        std::max(previous.leastWidth - previous.rect.width(), std::min(x - edge, band.rect.width() - band.leastWidth));
    previous.rect.adjust(0, 0, shift, 0);
    band.rect.adjust(shift, 0, 0, 0);

    // One band may go on growing with the window, as long as that gives it the width it has now.
    bool restTaken = false;
    for (Band* member : visible) {
        if (!restTaken && TakesRest(member) && member->rect.width() >= member->naturalWidth)
            restTaken = true;
        else
            member->state.width = std::max(member->rect.width(), member->leastWidth);  // the row may be overfull
    }
}

}  // namespace

Bands PlaceBands(Bands bands, int width)
{
    AssignRows(bands, width);
    int top = 0;
    for (int row = 0; !bands.empty() && row <= bands.back().row; ++row)
        top += PlaceRow(RowOf(bands, row), top, width);
    return bands;
}

int HeightOf(const Bands& placed)
{
    // QRect::bottom is the last row of pixels, hence the 1: rows of 24 and 30 end at 53 and give
    // 54.
    int height = 0;
    for (const Band& band : placed)
        height = std::max(height, band.rect.bottom() + 1);
    return height;
}

Bands DragBand(const Bands& placed, BandId id, QPoint point)
{
    Bands bands = placed;
    const auto found = Find(bands, id);
    // The id must belong to a placed band. The copy and the row's width are taken before the
    // erase, which may leave the row empty.
    Band dragged = *found;
    const int width = RowOf(bands, dragged.row).back().rect.right() + 1;
    bands.erase(found);

    const int row = RowAt(placed, point.y());
    const bool changesRow = std::exchange(dragged.row, row) != row;
    const auto follows = [&](const Band& band) {
        // Inserting before the first band that follows keeps the rows in ascending order.
        return band.row > row || (band.row == row && band.rect.left() >= point.x());
    };
    Band& band = *bands.insert(std::ranges::find_if(bands, follows), dragged);
    // Breaks are rebuilt from the rows, so a row that had wrapped for lack of room now starts with
    // a real break.
    for (std::size_t index = 0; index < bands.size(); ++index)
        bands[index].state.style.setFlag(BandStyle::Break, index > 0 && bands[index].row != bands[index - 1].row);

    if (changesRow) {
        if (!TakesRest(&band))
            band.state.width = kNaturalBandWidth;
        // The top does not matter here: MoveLeftEdge needs the new widths alone.
        PlaceRow(RowOf(bands, row), 0, width);
    }
    MoveLeftEdge(VisibleBands(RowOf(bands, row)), band, point.x());
    return bands;
}

Bands ToggleBandWidth(Bands placed, BandId id)
{
    Band& band = *Find(placed, id);
    std::vector<Band*> others = VisibleBands(RowOf(placed, band.row));
    std::erase(others, &band);
    if (others.empty())
        return placed;
    const bool widest = std::ranges::all_of(others, [](const Band* b) { return b->rect.width() == b->leastWidth; });
    for (Band* other : others)
        other->state.width = widest ? kNaturalBandWidth : other->leastWidth;
    band.state.width = widest ? band.leastWidth : kRestOfRow;
    // Otherwise the spare room would go to the last band of the row, which may be the very one
    // being narrowed.
    if (widest)
        others.back()->state.width = kRestOfRow;
    return placed;
}

Bands FitBandsToHeight(Bands placed, int width, int height)
{
    const bool grow = height > HeightOf(placed);
    const auto miss = [height](const Bands& bands) { return std::abs(HeightOf(bands) - height); };
    Bands best = placed;
    for (int index = int(placed.size()) - 1; index > 0; --index) {
        if (placed[index].IsVisible() || !grow)
            placed[index].state.style.setFlag(BandStyle::Break, grow);
        placed = PlaceBands(std::move(placed), width);
        // Breaks add up from step to step, and a tie keeps the earlier result. Three bands of 24
        // in one row, fitted to 50, give 48 and then 72, so 48 stays.
        if (miss(placed) < miss(best))
            best = placed;
    }
    return best;
}

Bands RestoreBands(Bands bands, const std::vector<std::optional<BandState>>& stored)
{
    constexpr BandStyles kRestored = BandStyle::Break | BandStyle::Hidden;
    for (int index = 0; index < int(std::min(bands.size(), stored.size())); ++index) {
        const auto found = stored[index] ? Find(bands, stored[index]->id) : bands.end();
        if (found == bands.end())
            continue;
        Band band = *found;
        band.state.width = stored[index]->width;
        // Other style flags remain those of the band itself. With bands 1, 2, 3 and stored entries
        // for 3 and 2, the order becomes 3, 2, 1.
        band.state.style = (band.state.style & ~kRestored) | (stored[index]->style & kRestored);
        bands.erase(found);
        bands.insert(bands.begin() + index, band);
    }
    return bands;
}
