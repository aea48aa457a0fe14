// What a browser tab and the main window's title say about a page.
#pragma once

#include "browser/engine/page_types.h"
#include "browser/tabs/tab_state.h"
#include "kit/artwork.h"

struct TabStatus {
    PageLink page;
    QString reportedTitle;
    TabStates states;
    ReadyState readyState = ReadyState::Complete;
    int progressPercent = 0;
};

struct TabLabel {
    QString text;
    std::optional<Picture> picture;
};

TabLabel LabelOf(const TabStatus& status);

// The label as the strip shows it: cut to the configured number of bytes, but never inside a character.
QString ShortenLabel(const QString& label, const CPropertyStore& settings);

QString WindowTitleOf(const QString& label, bool offline);
