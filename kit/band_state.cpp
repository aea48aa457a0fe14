/*
 * Writes band states as one line of text and reads them back, entry by entry, so that a bad entry
 * does not spoil its neighbours.
 */
#include "kit/band_state.h"

#include <QRegularExpression>

namespace {

constexpr int kWidestBand = 32767;

std::optional<BandState> ReadBandState(QStringView entry)
{
    // The whole entry must match, and the digit limits keep the conversions below from
    // overflowing. Five digits still allow 99999, hence the separate check of the width.
    static const QRegularExpression format(
        QStringLiteral(R"(\AwID=([0-9A-Fa-f]{1,4}),cx=([0-9]{1,5}),fStyle=([0-9A-Fa-f]{8})\z)"));
    const QRegularExpressionMatch match = format.match(entry.toString());
    const int width = match.capturedView(2).toInt();
    if (!match.hasMatch() || width > kWidestBand)
        return std::nullopt;
    return BandState{match.capturedView(1).toUInt(nullptr, 16), width,
                     BandStyles::fromInt(match.capturedView(3).toUInt(nullptr, 16))};
}

}  // namespace

QString WriteBandStates(const std::vector<BandState>& bands)
{
    QStringList entries;
    for (const BandState& band : bands)
        entries << QString::asprintf("wID=%04X,cx=%d,fStyle=%08X", band.id, band.width, band.style.toInt());
    return entries.join(u':');
}

std::vector<std::optional<BandState>> ReadBandStates(QStringView text)
{
    std::vector<std::optional<BandState>> bands;
    // Splitting an empty text would give one empty entry, and so one unreadable band instead of
    // none.
    if (!text.isEmpty()) {
        for (const QStringView entry : text.split(u':'))
            bands.push_back(ReadBandState(entry));
    }
    return bands;
}
