// What is stored about the bands of a rebar, and the text in which it is stored.
#pragma once

#include <QFlags>
#include <QString>

#include <optional>
#include <vector>

// The number by which the stored text names a band.
using BandId = quint32;

enum class BandStyle : quint32 {
    Break = 0x1,  // starts a new row
    Hidden = 0x8,
    FixedBitmap = 0x20,
    GripperAlways = 0x80,
    NoGripper = 0x100,
    UseChevron = 0x200,
};
Q_DECLARE_FLAGS(BandStyles, BandStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(BandStyles)

// The band is as wide as its bar would like to be.
inline constexpr int kNaturalBandWidth = 0;
// The band takes what the others leave of its row.
inline constexpr int kRestOfRow = 9999;

struct BandState {
    BandId id = 0;
    int width = kNaturalBandWidth;
    BandStyles style;

    bool operator==(const BandState&) const = default;
};

// "wID=E81A,cx=320,fStyle=000002A0:wID=..."
QString WriteBandStates(const std::vector<BandState>& bands);
// One result for each entry; nothing for one that cannot be read or has an absurd width.
std::vector<std::optional<BandState>> ReadBandStates(QStringView text);
