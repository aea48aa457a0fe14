// Opens bookmark items: a link in a tab or an outside browser, as the settings say, a folder or link group by opening
// its links, and a proxy entry by switching the proxy of every connection the program makes.
#pragma once

#include "store/document_peers.h"
#include "store/link_tree_ex.h"

class CInternetSettings;
class CPropertyStore;

class ItemOpener : public QObject {
    Q_OBJECT

public:
    // All of them outlive the opener. The settings are read at each opening.
    ItemOpener(const CPropertyStore& settings, CInternetSettings& internet, OutsideBrowsers& browsers, TabHost& tabs);

    // Records a visit of each child of an opened folder; the caller records that of the item itself. False when a link
    // did not open: the tabs are full, which the user has been told, or there are none yet.
    bool Open(LinkTreeEx& tree, ItemId id, bool newTab, bool forceNew = false);

signals:
    // `status` is the text for the status bar's proxy pane.
    void ProxyApplied(ItemId id, const QString& status);

private:
    // Takes a copy, since the tree may change while a message is shown. False when the link did not open.
    bool OpenLink(LinkTreeItem link, OpenRequest request);
    void ApplyProxy(ItemId id, const LinkItem& entry);

    const CPropertyStore& m_settings;
    CInternetSettings& m_internet;
    OutsideBrowsers& m_browsers;
    TabHost& m_tabs;
};
