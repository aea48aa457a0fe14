// Where the bands of a rebar lie, and what the user's drags make of them.
#pragma once

#include "kit/band_state.h"

#include <QRect>

struct Band {
    BandState state;
    int leastWidth = 0;
    int naturalWidth = 0;
    int height = 0;

    // Set by PlaceBands. A hidden band has no width, but stays in its row so that it comes back where it was.
    int row = 0;
    QRect rect;

    bool IsVisible() const { return !state.style.testFlag(BandStyle::Hidden); }
};

using Bands = std::vector<Band>;

// A row ends at a break, and where not even the least widths fit. Room goes to the bands from left to right; what is
// left goes to the one that asks for the rest of the row, or else to the last.
Bands PlaceBands(Bands bands, int width);
int HeightOf(const Bands& placed);

// The bands with the states that they have once the left edge of one is dragged to a point. Above the first row and
// below the last it gets a row of its own.
Bands DragBand(const Bands& placed, BandId id, QPoint point);
// Makes a band as wide as its row allows or, when it already is, as narrow as it can be.
Bands ToggleBandWidth(Bands placed, BandId id);
// Adds or removes breaks, from the last band on, to come as near to the height as possible.
Bands FitBandsToHeight(Bands placed, int width, int height);
// Stored entry i puts its band in place i with its width, break and visibility; a bad entry changes nothing.
Bands RestoreBands(Bands bands, const std::vector<std::optional<BandState>>& stored);
