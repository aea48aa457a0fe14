// Rows of bands, each holding one bar, which the user resizes, reorders, shows and hides.
#pragma once

#include "kit/band_state.h"

#include <QPixmap>
#include <QWidget>

class Profile;

struct BandInfo {
    BandId id = 0;
    QString label;     // drawn before the bar
    QString menuText;  // empty: the band menu does not list the band
    BandStyles style = BandStyle::FixedBitmap | BandStyle::GripperAlways;
    int width = kNaturalBandWidth;
    int minimumBarWidth = 0;  // besides the bar's own minimumSizeHint
    bool alwaysShown = false;
};

// A band takes its height and natural width from its bar's sizeHint and follows the bar's updateGeometry. A bar that
// does not fill its own background shows the rebar's.
class CSizableReBar : public QWidget {
    Q_OBJECT

public:
    explicit CSizableReBar(QWidget* parent = nullptr);

    // The rebar becomes the bar's parent. From now on the bar is shown and hidden with ShowBand only.
    void AddBar(QWidget* bar, const BandInfo& info);
    void ShowBand(BandId id, bool show);
    bool IsBandVisible(BandId id) const;
    // Empty for a hidden band.
    QRect BandRect(BandId id) const;

    // Tiled behind all bands; a null picture leaves them plain.
    void SetBandBackground(const QPixmap& background);
    // The browser-like style: a strip along the lower edge, dragged to give the bands more or fewer rows.
    void EnableSizingStrip(bool enable);
    // What the context menu holds: the list of bands, the clicked bar's own entries. Both are on at first.
    void EnableContextMenu(bool listBands, bool childItems);

    // Order, widths, row breaks and visibility of the bands.
    void LoadState(const Profile& profile, const QString& section);
    void SaveState(Profile& profile, const QString& section) const;

signals:
    void BandVisibilityChanged(BandId id, bool visible);
};
