// Chooses among a page's links by wildcard patterns on their addresses and titles.
#pragma once

#include "store/link_item.h"

// Whether any of the patterns, which semicolons separate, matches the whole text. An empty list matches nothing.
bool MatchPatterns(QStringView patterns, QStringView text);

struct LinkFilter {
    QString includeUrls;
    QString excludeUrls;
    QString includeTitles;
    QString excludeTitles;

    bool Keeps(const PageLink& link) const;
};

// The pattern for all addresses below this one.
QString PatternBelow(QString url);
