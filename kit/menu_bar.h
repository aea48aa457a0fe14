// A frame's menu as a bar that lives in a band of its rebar.
#pragma once

#include "kit/command_menu.h"

#include <QMenuBar>

class QShortcut;

// Entries that do not fit go into the menu of a chevron. It is a button like the others, which the mouse and the arrow
// keys reach in the same way.
class CMenuBar : public QMenuBar {
    Q_OBJECT

public:
    explicit CMenuBar(QWidget* parent = nullptr);

    // Shows the menu's entries as the bar's buttons. The menu is not owned; null leaves the bar empty.
    void SetMenu(CommandMenu* menu);
    CommandMenu* GetMenu() const { return m_menu; }

    // All buttons, and the chevron alone.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int ButtonWidth(const QAction* entry) const;
    void FitButtons();
    void ToggleHotMode();
    void OpenClipped(const QAction* entry);

    CommandMenu* m_menu = nullptr;
    QList<QAction*> m_entries;
    QMenu* m_clipped;  // the menu of the chevron
    QList<QShortcut*> m_clippedShortcuts;
};
