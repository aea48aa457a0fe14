// Which of a window's views is the active one: the one that had the keyboard focus last. Menus and bars take the focus
// without changing it. The active view gets the commands that apply to "this" and decides which keys are commands.
#pragma once

#include "res/accelerators.h"

#include <QObject>

#include <functional>
#include <vector>

class CommandMap;
class QWidget;

class ActiveView : public QObject {
    Q_OBJECT

public:
    struct View {
        QWidget* widget;
        std::function<const CommandMap*()> commands;  // may answer null
        AcceleratorTable keys;
    };

    ActiveView();

    // The first one is active at first.
    void Add(View view);
    // Gives the view the focus.
    void Activate(QWidget* widget);

    QWidget* Widget() const { return m_views[m_active].widget; }
    const CommandMap* Commands() const { return m_views[m_active].commands(); }
    AcceleratorTable Keys() const { return m_views[m_active].keys; }

signals:
    void Changed();

private:
    void OnFocusChanged(QWidget* from, QWidget* to);
    void SetActive(const View& view);
    const View* ViewOf(const QWidget* widget) const;

    std::vector<View> m_views;
    std::size_t m_active = 0;
};
