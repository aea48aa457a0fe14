// What a page asks of the user: script dialogs, logins, files, permissions and outside programs.
#pragma once

#include <QPointer>
#include <QWebEnginePage>
#include <QWidget>

#include <optional>

// The engine waits for the answers that are returned. When the tab is silent or has closed, all answers are "no".
class PagePrompts : public QObject {
public:
    explicit PagePrompts(QWidget& tab) : m_tab(&tab) {}

    void SetSilent(bool silent) { m_silent = silent; }
    bool MayAsk() const { return m_tab && !m_silent && !m_stoppedByUser; }
    // Forgets that the user has stopped the last page's dialogs.
    void BeginPage();

    void Alert(const QUrl& origin, const QString& text);
    bool Confirm(const QUrl& origin, const QString& text);
    bool ConfirmLeaving(const QUrl& origin);
    std::optional<QString> Prompt(const QUrl& origin, const QString& text, const QString& preset);
    void LogIn(const QString& server, QAuthenticator& login);
    QStringList ChooseFiles(QWebEnginePage::FileSelectionMode mode, const QStringList& acceptedTypes);

    void AskPermission(QWebEnginePage& page, const QUrl& origin, QWebEnginePage::Feature feature);
    // After one refusal, only what the user has followed or typed is offered again on that page.
    void OfferOutsideProgram(const QUrl& url, bool byUser);

private:
    bool RunScriptDialog(const QUrl& origin, const QString& text, bool cancellable, QString* input = nullptr);

    QPointer<QWidget> m_tab;
    bool m_silent = false;
    bool m_stoppedByUser = false;
    bool m_pageHasAsked = false;
    bool m_offering = false;
    bool m_offerRefused = false;
};
