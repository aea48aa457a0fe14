// Enforces the user's cookie policies.
#pragma once

#include "browser/engine/zone_policy.h"

#include <QMap>
#include <QNetworkCookie>

class QWebEngineCookieStore;

// The engine can be told beforehand only to refuse all cookies. Whether one is stored or lasts for the session shows
// once it has been taken; it is then taken out again, and put back if the user is asked and agrees.
class CookieGuard : public QObject {
public:
    CookieGuard(QWebEngineCookieStore& store, const CZonePolicy& policy);

private:
    using Question = std::pair<QString, UrlAction>;  // a site and a kind of cookie

    void ApplyPolicy();
    void Judge(const QNetworkCookie& cookie);
    void AskNext();

    QWebEngineCookieStore& m_store;
    const CZonePolicy& m_policy;
    QMap<Question, bool> m_answers;  // they hold until the policy changes or the program ends
    QMap<Question, QList<QNetworkCookie>> m_undecided;
    bool m_asking = false;
};
