/*
 * Tries the platform's menu first and otherwise pops up a QMenu that deletes itself on closing.
 */
#include "kit/bars/window_menu.h"

#include "platform/window_menus.h"

#include <QMenu>

void OpenWindowMenu(QWidget& window)
{
    if (platform::OpenSystemMenu(window.winId()))
        return;

    auto* menu = new QMenu(&window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const QString& text, auto action, bool enabled = true) {
        // Queued, so that the action runs from the event loop and not inside the menu's own
        // handling of the choice.
        menu->addAction(text, &window, action, Qt::QueuedConnection)->setEnabled(enabled);
    };
    const bool fillsScreen = window.isMaximized() || window.isFullScreen();
    add(QStringLiteral("元のサイズに戻す(&R)"), &QWidget::showNormal, fillsScreen);
    add(QStringLiteral("最小化(&N)"), &QWidget::showMinimized);
    add(QStringLiteral("最大化(&X)"), &QWidget::showMaximized, !fillsScreen);
    menu->addSeparator();
    add(QStringLiteral("閉じる(&C)"), &QWidget::close);
    menu->popup(window.mapToGlobal(QPoint()));
    const QList<QAction*> entries = menu->actions();
    // There is always a match, as two entries are always enabled. In a normal window it is the
    // second, since restoring is grey.
    menu->setActiveAction(*std::ranges::find_if(entries, &QAction::isEnabled));
}
