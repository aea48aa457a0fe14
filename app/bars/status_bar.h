// The status bar: a message, the proxy in use, and the active tab's switches and encryption as small icons.
#pragma once

#include "base/command_route.h"

#include <QDeadlineTimer>
#include <QStatusBar>

class CFlatButton;
class CHtmlFormView;
class QLabel;

class CQuilStatusBar : public QStatusBar {
    Q_OBJECT

public:
    // Follows the active tab, and shows the prompts of the route's commands. A click on a switch goes to the route.
    CQuilStatusBar(CHtmlFormView& tabHost, CommandRoute& route);

    // An empty text means that there is nothing to say.
    void SetMessage(const QString& text);
    // The same for work that keeps the event loop from painting.
    void ShowProgress(const QString& text);
    void SetProxyText(const QString& text);

    QString ShownMessage() const;

private:
    void AddSwitchPanes();
    void UpdatePanes();
    void ShowMessageOrPrompt();

    CHtmlFormView& m_tabHost;
    CommandRoute& m_route;
    QString m_message;
    QString m_prompt;  // covers the message while a command is pointed at
    QDeadlineTimer m_progressPause;
    QLabel* m_messagePane;
    QLabel* m_proxyPane;
    std::vector<CFlatButton*> m_switchPanes;
    QLabel* m_lockPane;
};
