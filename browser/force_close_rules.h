// The user's rules that close a tab as soon as its page's address or title shows it to be unwanted. They decide; the
// tab does the closing.
#pragma once

#include "store/property_store.h"

class ForceCloseRules {
public:
    explicit ForceCloseRules(const CPropertyStore& settings);

    // Whether a page at `url` is to be closed. A blank page never is.
    bool ClosesURL(const QString& url) const;
    // Whether the page at `url` is to be closed for its title. A blank page never is, nor is a window without an
    // address of its own, which may still carry the title that its opener gave it.
    bool ClosesTitle(const QString& title, const QString& url) const;

private:
    const CPropertyStore& m_settings;
};
