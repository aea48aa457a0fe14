// The small dialogs of the page commands.
#pragma once

#include <QDialog>

class LinkTreeSnapshot;
class NumberEdit;
class QLineEdit;

// Asks how often a tab is to refresh its page.
class CAutoRefreshDlg : public QDialog {
public:
    explicit CAutoRefreshDlg(QWidget* parent = nullptr);

    int GetSeconds() const;
    void accept() override;

private:
    NumberEdit* m_seconds;
};

// Asks for a file or an address to open.
class COpenLocationDlg : public QDialog {
public:
    // Suggests addresses from `history`.
    explicit COpenLocationDlg(const LinkTreeSnapshot& history, QWidget* parent = nullptr);

    QString GetLocation() const;

private:
    void Browse();

    QLineEdit* m_location;
};
