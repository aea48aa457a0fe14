// What opening an item means.
#include "store/document.h"
#include "store/internet_settings.h"

#include <QUrl>

namespace {

bool IsWebAddress(const QString& url)
{
    // QUrl gives the scheme in lower case, so "HTTP:" passes as well. A "file:" address, or one
    // without a scheme, does not.
    const QString scheme = QUrl(url).scheme();
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp";
}

}  // namespace

// The answer speaks only of room in the tabs: it stays true for proxies, empty folders and links
// handed to an outside browser.
bool CQuilDoc::OpenItem(LinkTreeEx& tree, ItemId id, bool newTab, bool forceNew, OpenMark mark)
{
    const bool isFavorite = tree.GetKind() == TreeKind::Favorites;
    bool hadRoom = true;
    switch (tree.GetType(id)) {
    case ItemType::Root:
    case ItemType::Folder:
    case ItemType::LinkGroup: {
        const std::vector<ItemId> children = tree.GetChildren(id);
        for (const ItemId child : children) {
            // Only direct links open; subfolders are not descended into. With links A, B and C, A
            // may reuse a finished blank tab, while B and C are forced into new ones so that they
            // don't replace it. If the first child is a folder, every link is forced.
            if (tree.GetType(child) == ItemType::Link)
                hadRoom = OpenLink(*tree.Find(child), {true, child != children.front(), isFavorite});
            // Once the tabs are full, each further link would only bring the same message again.
            if (!hadRoom)
                break;
            // Reached for children that are not links too, but not for the link that found no
            // room.
            tree.RecordVisit(child);
        }
        break;
    }
    case ItemType::Link:
        hadRoom = OpenLink(*tree.Find(id), {newTab, forceNew, isFavorite});
        break;
    case ItemType::Proxy:
    case ItemType::FixedProxy:
        ApplyProxy(id, *tree.Find(id));
        break;
    default:
        break;
    }
    if (mark == OpenMark::Modified)
        SetModified();
    return hadRoom;
}

bool CQuilDoc::OpenLink(LinkTreeItem link, OpenRequest request)
{
    OutsideBrowsers& browsers = m_services.browsers;
    const QString& url = link.GetURL();
    // The shell would run whatever a local address names, and a page can put one into the other trees.
    const bool mayLeave = request.mayStartPrograms || IsWebAddress(url);
    // An address that may not leave overrides the user's choice of browser. A local file from the
    // history therefore goes to the tabs, while the same one from the favorites follows the
    // setting.
    switch (mayLeave ? m_settings.useBrowser : BrowserChoice::OwnTabs) {
    case BrowserChoice::OwnTabs:
        if (m_tabHost) {
            // The answer is kept until the focus has been posted, which happens even when no tab
            // could be added.
            const bool hadRoom = m_tabHost->OpenItem(link, request);
            m_tabHost->PostFocusToPage();
            return hadRoom;
        }
        break;
    case BrowserChoice::DefaultBrowser:
        request.newTab ? browsers.ShellOpenUrlShown(url) : browsers.ShellOpenUrl(url);
        break;
    case BrowserChoice::Explorer:
        request.newTab ? browsers.OpenInExplorer(url) : browsers.OpenInExplorerDde(url);
        break;
    case BrowserChoice::Netscape:
        request.newTab ? browsers.OpenInNetscape(url) : browsers.OpenInNetscapeDde(url);
        break;
    }
    // Also reached when no tab host is attached or a browser failed. False would claim that the
    // tabs are full, and would end the loop over a folder's links.
    return true;
}

void CQuilDoc::ApplyProxy(ItemId id, const LinkItem& entry)
{
    ProxySetting proxy;
    // A Proxy entry brings its own list and bypass. The other kind uses its address merely as a
    // switch: any text selects the user's own proxy, and an empty one leaves the setting as
    // constructed.
    if (entry.GetType() == ItemType::Proxy)
        proxy = {entry.GetProxyList(), entry.GetProxyBypass()};
    else if (!entry.GetURL().isEmpty())
        proxy = m_services.internet.GetUserProxy();
    m_services.internet.SetProxy(proxy);
    // A list "host:8080" is announced as "Proxy:host:8080", an empty list as an empty text.
    emit ProxyApplied(id, proxy.list.isEmpty() ? QString() : "Proxy:" + proxy.list);
}
