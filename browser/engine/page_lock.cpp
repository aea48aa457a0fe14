/*
 * Keeps a candidate lock for the page and settles it into the lock shown on `Update`.
 */
#include "browser/engine/page_lock.h"

#include <algorithm>
#include <utility>

void PageLock::BeginLoad()
{
    m_bestBeforeLoad = std::exchange(m_best, SecureLock::Secure);
}

void PageLock::AbandonLoad()
{
    // `SecureLock` rises with safety, so the minimum is the less safe: Mixed before and Secure
    // since gives Mixed.
    m_best = std::min(m_best, m_bestBeforeLoad);
}

void PageLock::FailLoad()
{
    m_best = SecureLock::Unsecure;
}

bool PageLock::Loads(const QUrl& target, bool isPage, const QUrl& document)
{
    const bool isPlain = target.scheme() == u"http" || target.scheme() == u"ws";
    if (!isPlain || isPage || document.scheme() != u"https")
        return false;
    m_best = SecureLock::Mixed;
    return true;
}

bool PageLock::Update(const QUrl& shown, bool loading)
{
    // An address without https is Unsecure whatever the candidate says.
    SecureLock lock = shown.scheme() == u"https" ? m_best : SecureLock::Unsecure;
    if (loading)
        lock = std::min(lock, m_lock);
    return std::exchange(m_lock, lock) != lock;
}
