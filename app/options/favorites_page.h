// The options page for the bookmark file that opens at start-up, for saving it, and for the limits of the history.
#pragma once

#include "app/options/options_context.h"
#include "kit/form_page.h"

class CPropertyPageFavorate : public FormPage {
public:
    explicit CPropertyPageFavorate(const OptionsContext& context);

private:
    void OnBrowse();

    QLineEdit* m_path;
};
