/*
 * Opens favorites, extracted links and proxy entries through an ItemOpener and checks where they
 * end up: in the fake tabs, with an outside browser or in the proxy setting. The opener works on
 * the document's settings and on m_tabs as they are at the time, so tests change these after
 * init() and see the effect at the next Open.
 */
#include "tests/support/document_fixture.h"
#include "tests/support/own_process.h"
#include "tests/support/test_main.h"

#include <QSignalSpy>

using enum ItemType;

// The document's trees and settings, and an opener of the test's own on the fake tabs.
class ItemOpenerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DocumentFixture> f;
    FakeTabHost m_tabs;
    // Declared last so that it is destroyed first, before the tabs and the document it was built
    // on.
    std::unique_ptr<ItemOpener> m_opener;

    LinkTreeEx& Tree() { return f->doc->GetFavorites(); }

private slots:
    void init()
    {
        f = std::make_unique<DocumentFixture>();
        m_tabs = {};
        m_opener = std::make_unique<ItemOpener>(f->doc->Settings(), f->internet, f->browsers, m_tabs);
    }

    void AFolderOpensItsOwnLinks()
    {
        f->Add(kRootId, Link, "A", "a");
        const ItemId folder = f->Add(kRootId, Folder, "B");
        f->Add(folder, Link, "inner", "inner");
        f->Add(kRootId, Link, "C", "c");
        m_opener->Open(Tree(), kRootId, false);

        QCOMPARE(m_tabs.opened.size(), 2);
        const auto& [first, second] = std::tie(m_tabs.opened[0], m_tabs.opened[1]);
        QVERIFY(first.first == "a" && first.second.newTab && !first.second.forceNew);
        QVERIFY(second.first == "c" && second.second.forceNew);
        // The subfolder counts a visit although its own link stays closed.
        QCOMPARE(Tree().Find(folder)->GetVisitCount(), 1);

        m_tabs.full = true;
        QVERIFY(!m_opener->Open(Tree(), kRootId, false));
        // The fake lists a refused address too: two from before and one for A make 3, and C is not
        // tried.
        QCOMPARE(m_tabs.opened.size(), 3);  // one refusal ends it
    }

    void OutsideBrowsersGetFavoritesAndWebAddressesOnly()
    {
        const ItemId link = f->Add(kRootId, Link, "L", "u");
        // Two opens for each of four choices make eight, of which six start a browser and none
        // reaches a tab.
        for (const int choice : {1, 2, 3, 4}) {
            f->doc->Settings().useBrowser = BrowserChoice(choice);
            m_opener->Open(Tree(), link, true);
            m_opener->Open(Tree(), link, false);
        }
        QCOMPARE(f->browsers.calls.join(','),
                 "shell-shown u,shell u,explorer u,explorer-dde u,netscape u,netscape-dde u");
        QVERIFY(m_tabs.opened.isEmpty());

        f->doc->Settings().useBrowser = BrowserChoice::DefaultBrowser;
        LinkTreeEx& extracted = f->doc->GetLinkExtractTree();
        // An extracted link that is no web address goes to a tab even with an outside browser
        // chosen, and may not start programs there.
        m_opener->Open(extracted, extracted.InsertItem({Link, "x", "/bin/sh"}, kRootId, kInsertLast), false);
        QCOMPARE(f->browsers.calls.size(), 6);
        QVERIFY(m_tabs.opened.size() == 1 && !m_tabs.opened[0].second.mayStartPrograms);
    }

    void ProxyEntriesSwitchTheProxy()
    {
        QSignalSpy applied(m_opener.get(), &ItemOpener::ProxyApplied);
        const std::vector<ItemId> entries = Tree().GetChildren(kProxiesFolderId);
        // The environment is shared by the whole process, so the variable must not be seen by
        // other tests.
        ALONE_IN_PROCESS();
        qputenv("http_proxy", "http://system:3128/");
        // The first entry takes the proxy from http_proxy while it is opened, so the variable can
        // go right after.
        m_opener->Open(Tree(), entries[0], false);
        qunsetenv("http_proxy");
        QVERIFY(f->internet.GetProxy().list.contains("system:3128"));

        m_opener->Open(Tree(), entries[1], false);
        QVERIFY(f->internet.GetProxy() == ProxySetting());
        QCOMPARE(applied.takeLast()[1], "");
    }
};

QUILLMERE_TEST_MAIN(ItemOpenerTest)
#include "item_opener_test.moc"
