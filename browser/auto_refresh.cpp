/*
 * Wraps a repeating timer whose running or stopped state is the only record of whether refreshing
 * is on; Toggle changes it through SetSeconds, so that `changed` is called there too.
 */
#include "browser/auto_refresh.h"

#include "browser/page_dialogs.h"

#include <QPointer>

AutoRefresh::AutoRefresh(std::function<void()> refresh, std::function<void()> changed) : m_changed(std::move(changed))
{
    QObject::connect(&m_timer, &QTimer::timeout, std::move(refresh));
}

int AutoRefresh::GetSeconds() const
{
    using namespace std::chrono;
    return m_timer.isActive() ? int(duration_cast<seconds>(m_timer.intervalAsDuration()).count()) : 0;
}

void AutoRefresh::SetSeconds(int seconds)
{
    // Starting a running timer restarts it with the new interval.
    if (seconds > 0)
        m_timer.start(std::chrono::seconds(seconds));
    else
        m_timer.stop();
    m_changed();
}

void AutoRefresh::Toggle(QWidget* window)
{
    if (GetSeconds() > 0) {
        SetSeconds(0);
        return;
    }
    // The page may close its tab, and this with it, while the dialog is open.
    const QPointer<QTimer> alive = &m_timer;
    CAutoRefreshDlg dialog(window);
    // `alive` is read only after exec has returned, as && goes from left to right.
    if (dialog.exec() == QDialog::Accepted && alive)
        SetSeconds(dialog.GetSeconds());
}
