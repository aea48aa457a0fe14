/*
 * Turns addresses into UTF-16, passes them to the shell or to BrowserRemote, and sends each result
 * through Report. The shell calls differ only in how the first window is shown, the others in
 * whether they start a browser or address a running one through m_remote.
 */
#include "app/integration/browser_bridge.h"

#include "base/message_boxes.h"

CBrowserBridge::CBrowserBridge(MessageBoxes& messages)
    : m_messages(messages), m_remote([&messages] { messages.Tell(StringId::DdeFailed); })
{
}

bool CBrowserBridge::ShellOpenUrl(const QString& url)
{
    return Report(platform::ShellOpen(url.toStdU16String(), platform::FirstWindow::Hidden));
}

bool CBrowserBridge::ShellOpenUrlShown(const QString& url)
{
    return Report(platform::ShellOpen(url.toStdU16String(), platform::FirstWindow::Shown));
}

bool CBrowserBridge::OpenInExplorer(const QString& url)
{
    return Report(BrowserRemote::Start(kExplorer, url.toStdU16String()));
}

bool CBrowserBridge::OpenInExplorerDde(const QString& url)
{
    return Report(m_remote.OpenInRunning(kExplorer, url.toStdU16String()));
}

bool CBrowserBridge::OpenInNetscape(const QString& url)
{
    return Report(BrowserRemote::Start(kNetscape, url.toStdU16String()));
}

bool CBrowserBridge::OpenInNetscapeDde(const QString& url)
{
    return Report(m_remote.OpenInRunning(kNetscape, url.toStdU16String()));
}

// Does not go through Report: with nothing to list, the caller gets an empty list and the user no
// message.
QList<PageLink> CBrowserBridge::ListBrowserWindows() const
{
    QList<PageLink> links;
    for (const auto& [title, address] : m_remote.ListBrowserWindows())
        links.append({QString::fromStdU16String(title), QString::fromStdU16String(address)});
    return links;
}

// Passes the result on unchanged, so callers can still act on a failure but need not announce it
// again.
bool CBrowserBridge::Report(bool opened)
{
    if (!opened)
        m_messages.Tell(StringId::CannotOpenLink);
    return opened;
}
