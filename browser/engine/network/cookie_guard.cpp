/*
 * Checks every cookie that the store reports against the policy for its kind, and deletes those
 * not allowed. Cookies that need the user's word wait in m_undecided by site and kind while one
 * question at a time is open. The answer goes into m_answers and settles the waiting cookies as
 * well as later ones.
 */
#include "browser/engine/network/cookie_guard.h"

#include "browser/engine/dialogs/dialog_tools.h"
#include "kit/widget_message_boxes.h"

#include <QWebEngineCookieStore>

namespace {

// ".example.com" and "example.com" both give "example.com", so one answer covers both.
QString SiteOf(const QNetworkCookie& cookie)
{
    return cookie.domain().sliced(cookie.domain().startsWith('.') ? 1 : 0);
}

// An address to which the cookie would be sent.
QUrl OriginOf(const QNetworkCookie& cookie)
{
    return (cookie.isSecure() ? "https://" : "http://") + SiteOf(cookie) + cookie.path();
}

void PutBack(QWebEngineCookieStore& store, QNetworkCookie cookie)
{
    // Taken before the domain is cleared, since OriginOf reads it.
    const QUrl origin = OriginOf(cookie);
    // Naming the domain would widen a cookie of one host to its subdomains.
    if (!cookie.domain().startsWith('.'))
        cookie.setDomain({});
    store.setCookie(cookie, origin);
}

}  // namespace

CookieGuard::CookieGuard(QWebEngineCookieStore& store, const CZonePolicy& policy) : m_store(store), m_policy(policy)
{
    connect(&policy, &CZonePolicy::Changed, this, &CookieGuard::ApplyPolicy);
    connect(&store, &QWebEngineCookieStore::cookieAdded, this, &CookieGuard::Judge);
    ApplyPolicy();
}

void CookieGuard::ApplyPolicy()
{
    m_answers.clear();
    std::function<bool(const QWebEngineCookieStore::FilterRequest&)> filter;
    // A filter cannot tell the two kinds apart, so it is set only when both are refused. Otherwise
    // it stays empty and Judge sorts the cookies one by one.
    if (m_policy.GetPolicy(UrlAction::Cookies) == UrlPolicy::Disallow &&
        m_policy.GetPolicy(UrlAction::SessionCookies) == UrlPolicy::Disallow)
        filter = [](const auto&) { return false; };
    m_store.setCookieFilter(filter);
}

void CookieGuard::Judge(const QNetworkCookie& cookie)
{
    const Question question{SiteOf(cookie), cookie.isSessionCookie() ? UrlAction::SessionCookies : UrlAction::Cookies};
    const UrlPolicy policy = m_policy.GetPolicy(question.second);
    // value() gives false for a refusal and for a missing answer alike; contains() below tells
    // them apart, so a refused site is not asked about again.
    if (policy == UrlPolicy::Allow || m_answers.value(question))
        return;
    m_store.deleteCookie(cookie, OriginOf(cookie));
    if (policy == UrlPolicy::Query && !m_answers.contains(question)) {
        m_undecided[question] << cookie;
        AskNext();
    }
}

void CookieGuard::AskNext()
{
    if (m_asking || m_undecided.isEmpty())
        return;
    m_asking = true;
    const Question question = m_undecided.firstKey();
    const QString kind =
        question.second == UrlAction::Cookies ? "コンピュータに保存される Cookie" : "セッションごとの Cookie";
    const QString text = QString("%1 が%2 を使おうとしています。\n許可しますか?").arg(question.first, kind);
    AskLater(CurrentDialogParent(), text, this, [this, question](bool agreed) {
        // Recorded before the cookies go back, because the store reports them anew and Judge would
        // otherwise delete them and ask again.
        m_answers.insert(question, agreed);
        for (const QNetworkCookie& cookie : m_undecided.take(question)) {
            if (agreed)
                PutBack(m_store, cookie);
        }
        m_asking = false;
        AskNext();
    });
}
