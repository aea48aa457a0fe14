// The padlock of a page: how safely what it shows has come. A document deserves the lock of an encrypted address only
// when all that it loads comes encrypted as well and its load has not failed on the way; otherwise it is mixed or
// unsecure. The site reports the events of its loads here and shows what `State` says.
#pragma once

#include "browser/engine/page_types.h"

#include <QUrl>

class PageLock {
public:
    SecureLock State() const { return m_lock; }

    // A load begins, after the one before has ended: the new document deserves the lock until it loads something less.
    void BeginLoad();
    // The load under way has stopped before its document came, so the document before may still be shown.
    void AbandonLoad();
    // The load has failed without an answer from the server: whatever the page shows did not come from its address.
    void FailLoad();
    // Whether the request of a document for `target` can have changed the lock. A page is asked for by its address;
    // anything else that an encrypted document loads unencrypted makes it mixed.
    bool Loads(const QUrl& target, bool isPage, const QUrl& document);
    // Takes the lock for the address `shown`, and whether it changed. While a page loads, the address may be one that
    // has not answered yet, so the lock can only fall.
    bool Update(const QUrl& shown, bool loading);

private:
    SecureLock m_lock = SecureLock::Unsecure;
    SecureLock m_best = SecureLock::Secure;  // what the page shown deserves if its address is an encrypted one
    SecureLock m_bestBeforeLoad = SecureLock::Secure;
};
