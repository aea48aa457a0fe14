// Rows of bands, each holding one bar, which the user resizes, reorders, shows and hides.
#pragma once

#include "kit/bars/band_layout.h"

#include <QPixmap>
#include <QWidget>

class Profile;
class QMenu;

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

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Content {
        QWidget* bar;
        BandInfo info;
    };

    // Each step of a drag starts from the bands as they were at the press, so dragging back undoes it.
    struct Drag {
        Bands bands;
        QPoint start;
        std::optional<Band> band;  // nothing for the sizing strip
        bool moved = false;
    };

    const Content& ContentOf(const Band& band) const;
    const Band* FindBand(BandId id) const;
    const Band* BandAt(QPoint point) const;
    // The band whose gripper or label is at the point.
    const Band* HandleAt(QPoint point) const;
    int HeaderWidth(const BandInfo& info) const;
    QRect SizingStrip() const;

    void Measure(Band& band) const;
    void Arrange(Bands bands);
    void PaintBand(QPainter& painter, const Band& band) const;
    void AddBandEntries(QMenu& menu);

    Bands m_bands;                    // in their order on the screen
    std::vector<Content> m_contents;  // in the order of their adding
    std::optional<Drag> m_drag;
    QPixmap m_background;
    int m_stripHeight = 0;
    bool m_listBands = true;
    bool m_childItems = true;
};
