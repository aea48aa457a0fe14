// A strip of tabs that paints the selected tab and the others in colours and fonts of their own. It only shows and
// reports: its owner decides which tab is selected.
#pragma once

#include "browser/tabs/tab_layout.h"

#include <QIcon>
#include <QWidget>

class QToolButton;

// All texts are plain.
struct TabItem {
    QString text;
    QIcon icon;
    QString toolTip;  // when empty, the text serves where it is not shown whole
};

class CColorTabCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CColorTabCtrl(QWidget* parent = nullptr);

    int GetItemCount() const { return int(m_items.size()); }
    const TabItem& GetItem(int index) const { return m_items.at(index); }
    void SetItem(int index, TabItem item);
    void InsertItem(int index, TabItem item);
    void DeleteItem(int index);
    void SwapItems(int a, int b);
    // Marks the tab as selected, or none with -1, and scrolls it into view.
    void SetSelection(int index);

    // Until these are called, the strip follows the widget's palette and font.
    void SetTextColors(const QColor& active, const QColor& inactive);
    void SetBackColors(const QColor& active, const QColor& inactive);
    void SetFonts(const QFont& active, const QFont& inactive);

    TabPlacement GetPlacement() const { return m_placement; }
    void SetPlacement(TabPlacement placement);
    void SetMultiLine(bool multiLine);
    // With 0, each tab is as wide as its label needs.
    void SetFixedTabWidth(int width);
    void SetIconSize(QSize size);

    // Lays the tabs out for this much room, shared with the views, and answers the strip's part of it.
    QRect Arrange(QSize room);
    // The tab at the point, or -1.
    int HitTest(QPoint point) const;
    QRect GetItemRect(int index) const;
    // Frames the tab on which a drag would drop; -1 for none.
    void SetDropTarget(int index);

signals:
    // The left button went down on a tab.
    void TabPressed(int index);
    // Arrange is to be called again.
    void LayoutChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Look {
        std::optional<QColor> text;
        std::optional<QColor> back;
        std::optional<QFont> font;
    };

    const Look& LookOf(int index) const { return index == m_selection ? m_active : m_inactive; }
    QFont FontOf(const Look& look) const { return look.font.value_or(font()); }
    int TabHeight() const;
    int WantedWidth(const TabItem& item) const;
    QRect LabelRect(int index) const;
    void DrawItem(QPainter& painter, int index) const;
    void ShowToolTip(const QHelpEvent& event);
    void SetHot(int index);

    int Along(QSize size) const;
    void PlaceScrollButtons();
    QToolButton* MakeScrollButton(int direction);
    void ScrollTo(int offset);
    void ScrollIntoView(int index);

    QList<TabItem> m_items;
    int m_selection = -1;
    int m_hot = -1;
    int m_dropTarget = -1;

    Look m_active;
    Look m_inactive;
    TabPlacement m_placement = TabPlacement::Bottom;
    bool m_multiLine = false;
    int m_fixedWidth = 0;
    QSize m_iconSize{16, 16};

    TabLayout m_layout;
    QRect m_viewport;  // the part of the strip that the scroll buttons leave to the tabs
    int m_offset = 0;
    QToolButton* m_scrollBack = nullptr;
    QToolButton* m_scrollOn = nullptr;
};
