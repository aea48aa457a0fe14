#include "store/item_opener.h"

#include "store/internet_settings.h"
#include "store/property_store.h"

#include <QUrl>

namespace {

bool IsWebAddress(const QString& url)
{
    const QString scheme = QUrl(url).scheme();
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp";
}

}  // namespace

ItemOpener::ItemOpener(const CPropertyStore& settings, CInternetSettings& internet, OutsideBrowsers& browsers,
                       TabHost& tabs)
    : m_settings(settings), m_internet(internet), m_browsers(browsers), m_tabs(tabs)
{
}

bool ItemOpener::Open(LinkTreeEx& tree, ItemId id, bool newTab, bool forceNew)
{
    const bool isFavorite = tree.GetKind() == TreeKind::Favorites;
    bool hadRoom = true;
    switch (tree.GetType(id)) {
    case ItemType::Root:
    case ItemType::Folder:
    case ItemType::LinkGroup: {
        const std::vector<ItemId> children = tree.GetChildren(id);
        for (const ItemId child : children) {
            if (tree.GetType(child) == ItemType::Link)
                hadRoom = OpenLink(*tree.Find(child), {true, child != children.front(), isFavorite});
            // Once the tabs are full, each further link would only bring the same message again.
            if (!hadRoom)
                break;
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
    return hadRoom;
}

bool ItemOpener::OpenLink(LinkTreeItem link, OpenRequest request)
{
    const QString& url = link.GetURL();
    // The shell would run whatever a local address names, and a page can put one into the other trees.
    const bool mayLeave = request.mayStartPrograms || IsWebAddress(url);
    switch (mayLeave ? m_settings.useBrowser : BrowserChoice::OwnTabs) {
    case BrowserChoice::OwnTabs: {
        const bool hadRoom = m_tabs.OpenItem(link, request);
        m_tabs.PostFocusToPage();
        return hadRoom;
    }
    case BrowserChoice::DefaultBrowser:
        request.newTab ? m_browsers.ShellOpenUrlShown(url) : m_browsers.ShellOpenUrl(url);
        break;
    case BrowserChoice::Explorer:
        request.newTab ? m_browsers.OpenInExplorer(url) : m_browsers.OpenInExplorerDde(url);
        break;
    case BrowserChoice::Netscape:
        request.newTab ? m_browsers.OpenInNetscape(url) : m_browsers.OpenInNetscapeDde(url);
        break;
    }
    return true;
}

void ItemOpener::ApplyProxy(ItemId id, const LinkItem& entry)
{
    ProxySetting proxy;
    if (entry.GetType() == ItemType::Proxy)
        proxy = {entry.GetProxyList(), entry.GetProxyBypass()};
    else if (!entry.GetURL().isEmpty())
        proxy = m_internet.GetUserProxy();
    m_internet.SetProxy(proxy);
    emit ProxyApplied(id, proxy.list.isEmpty() ? QString() : "Proxy:" + proxy.list);
}
