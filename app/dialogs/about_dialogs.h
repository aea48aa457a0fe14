// The About and help dialogs. Their links lead to the pages in the folder "Help" beside the program.
#pragma once

#include "kit/hyper_link.h"

#include <QDialog>

#include <functional>

struct HelpPages {
    QString programDirectory;
    std::function<void(const QString& url)> openInNewTab;
};

// A link to one of those pages, which opens in a tab of our own.
class CTabHyperLink : public CHyperLink {
public:
    CTabHyperLink(const HelpPages& pages, const QString& file);

protected:
    void OpenLink(const QString& url) override { m_open(url); }

private:
    std::function<void(const QString&)> m_open;
};

class CAboutDlg : public QDialog {
public:
    CAboutDlg(const HelpPages& pages, QWidget* parent);
};

class CHelpDlg : public QDialog {
public:
    CHelpDlg(const HelpPages& pages, QWidget* parent);
};
