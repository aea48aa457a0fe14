// The question at start-up whether the program shall become the default browser.
#pragma once

#include <QDialog>

class CPropertyStore;
class QCheckBox;
namespace platform {
class Registry;
}

// Accepted means yes.
class CDefaultBrowserDlg : public QDialog {
public:
    explicit CDefaultBrowserDlg(QWidget* parent = nullptr);

    // Holds with either answer.
    bool IsNeverAskChecked() const;

private:
    QCheckBox* m_neverAsk;
};

// Asks, unless the program is the default browser already or the user has had enough, and acts on the answer.
void AskAboutDefaultBrowser(platform::Registry& registry, CPropertyStore& settings);
