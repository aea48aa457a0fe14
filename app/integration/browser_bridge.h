// Hands addresses to browsers outside the program, lists their pages, and tells the user when that fails.
#pragma once

#include "app/integration/rules/browser_remote.h"
#include "store/document_peers.h"

class MessageBoxes;

class CBrowserBridge : public OutsideBrowsers {
public:
    explicit CBrowserBridge(MessageBoxes& messages);

    bool ShellOpenUrl(const QString& url) override;
    bool ShellOpenUrlShown(const QString& url) override;
    bool OpenInExplorer(const QString& url) override;
    bool OpenInExplorerDde(const QString& url) override;
    bool OpenInNetscape(const QString& url) override;
    bool OpenInNetscapeDde(const QString& url) override;

    QList<PageLink> ListBrowserWindows() const;

private:
    bool Report(bool opened);

    MessageBoxes& m_messages;
    BrowserRemote m_remote;
};
