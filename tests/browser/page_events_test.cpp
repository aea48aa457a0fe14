// What pages do to the tabs: the locks, new windows and the history.
#include "tab_host_fixture.h"
#include "tests/support/widgets/widget_test_main.h"

// Each test has its own fixture and page server. The labels show where a page went and the request
// counts show whether it was fetched, which matters where the labels alone would look the same.
class PageEventsTest : public QObject {
    Q_OBJECT

private slots:
    void TheShiftLockDivertsLinksAndOpenedAddresses()
    {
        TabHostFixture f;
        f.Load(f.Page("A", f.Link(f.Page("B"))));
        f.route.Send(Command::ShiftLock);
        f.ClickPage();
        EVENTUALLY_EQUAL(f.Labels(), "A [B]");
        // A diverted link is fetched once, by the new tab, and not first by the locked one.
        QCOMPARE(f.server.Count("/B"), 1);

        f.tabs.ActivateTab(0);
        f.route.Send(Command::TabLock);
        // With the tab lock on as well, the diverted page opens behind A and A stays selected.
        f.ClickPage();
        EVENTUALLY_EQUAL(f.Labels(), "[A] B B");
        // With false the address would go into the active tab, as ReusesAFinishedBlankTabOnlyOnce
        // shows, but the locks send it to a new one.
        f.host.OpenURL(f.Page("C"), false);
        EVENTUALLY_EQUAL(f.Labels(), "[A] B B C");
        QCOMPARE(f.server.Count("/A"), 1);
    }

    void TheShiftLockLeavesOtherNavigationsInPlace_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("posted");
        // The button fills the page so that ClickPage hits it. Its name and value make up the body
        // q=1, which must arrive unchanged.
        QTest::newRow("form post") << "<form method=post action=/B><button name=q value=1 style='position:fixed;"
                                      "inset:0;width:100%;height:100%'></form>"
                                   << "[B]" << QByteArray("q=1");
        // The click adds a refresh element with no delay, so the page moves on without a link.
        QTest::newRow("refresh header")
            << "<script>onclick = () => document.head.append(Object.assign(document."
               "createElement('meta'), {httpEquiv: 'refresh', content: '0;url=/B'}))</script>"
            << "[B]" << QByteArray();
        QTest::newRow("frame") << "<script>onclick = () => document.body.append(Object.assign(document."
                                  "createElement('iframe'), {src: '/B'}))</script>"
                               << "[A]" << QByteArray();
    }

    void TheShiftLockLeavesOtherNavigationsInPlace()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QFETCH(QByteArray, posted);
        TabHostFixture f;
        // The bodies name /B by its path alone, so it has to be served before the click.
        f.Page("B");
        f.Load(f.Page("A", body));
        f.route.Send(Command::ShiftLock);
        f.ClickPage();
        // In the frame row the label reads [A] from the start, so only the request shows that the
        // click did anything.
        EVENTUALLY(f.server.Count("/B") == 1);
        EVENTUALLY_EQUAL(f.Labels(), expected);
        QCOMPARE(f.server.Last("/B").body, posted);
    }

    void AShiftLockedTabLoadsRedirectsRefreshesAndGoesBack()
    {
        TabHostFixture f;
        // The lock is on from the first load, so the tab must still let through its own first
        // address and the redirect that follows.
        f.settings.tabOptions |= TabOption::StartShiftLocked;
        f.Load(f.server.Redirect("/moved", f.Page("A")));
        f.route.Send(Command::Refresh);
        EVENTUALLY(f.server.Count("/A") == 2);
        EVENTUALLY_EQUAL(f.Labels(), "[A]");

        // The item brings its own settings, without a shift lock. They replace those of the tab,
        // so B loads in place.
        LinkTreeItem unlocking(ItemType::Link, "B", f.Page("B"));
        unlocking.SetFlag(ItemFlag::OwnTabSettings, true);
        f.host.OpenItem(unlocking, {});
        EVENTUALLY_EQUAL(f.Labels(), "[B]");
        // The lock is put back on so that going back is tried in a locked tab.
        f.route.Send(Command::ShiftLock);
        f.route.Send(Command::Back);
        EVENTUALLY_EQUAL(f.Labels(), "[A]");
    }

    void ANewWindowInheritsOnlyWhenAskedTo()
    {
        TabHostFixture f;
        const CQuilHtmlView& opener = f.Load(f.Page("A", f.Link(f.Page("B"), "target=_blank")));
        f.route.Send(Command::ToggleImages);
        f.ClickPage();
        EVENTUALLY_EQUAL(f.Labels(), "A [B]");
        // Images are off in A, yet the new window starts from the defaults.
        QVERIFY(f.Active().GetTabSettings() == DefaultTabSettings(f.settings));

        f.tabs.ActivateTab(0);
        f.route.Send(Command::InheritSettings);
        f.route.Send(Command::ShiftLock);
        // B is served anew with a picture. If the inherited settings came only after the load had
        // begun, the picture would be requested.
        f.Page("B", "<img src='" + f.server.ServeImage("/picture") + "'>");
        f.ClickPage();
        EVENTUALLY_EQUAL(f.Labels(), "A B [B]");
        QVERIFY(f.Active().GetTabSettings() == opener.GetTabSettings());
        QCOMPARE(f.server.Count("/picture"), 0);
    }

    void AWindowThatItsOpenerWritesShowsAndClosesItself()
    {
        TabHostFixture f;
        // PointAtPage waits for the first text to be drawn, so the written page needs some, and
        // its body must be tall enough to take the click.
        f.Load(f.Page("A", "<script>onclick = () => { const d = open().document;"
                           "d.write('<title>Written</title><body style=height:100vh onclick=window.close()>Text'); "
                           "d.close() }</script>"));
        f.ClickPage();
        EVENTUALLY_EQUAL(f.Labels(), "A [Written]");
        // The window has no address, but what was written into it makes it a used tab.
        QVERIFY(!f.Active().IsUnused());
        f.ClickPage();
        EVENTUALLY_EQUAL(f.Labels(), "[A]");
    }

    void ANewWindowIsRefusedAtTheTabLimit()
    {
        TabHostFixture f;
        // A takes up the only tab allowed, so the click must end in the message and without a
        // request for B.
        f.settings.maxTabNum = 1;
        f.Load(f.Page("A", f.Link(f.Page("B"), "target=_blank")));
        f.ClickPage();
        EVENTUALLY(!f.messages.texts.isEmpty());
        QCOMPARE(f.messages.texts, QStringList("これ以上タブを開くことはできません。"));
        QCOMPARE(f.Labels(), "[A]");
        QCOMPARE(f.server.Count("/B"), 0);
    }

    void TheHistoryTakesFinishedTopLevelPages()
    {
        TabHostFixture f;
        f.Load(kBlankPage);
        f.Load(f.Page("A", "<iframe src='" + f.Page("Frame") + "'></iframe>"));
        // Nothing is expected to answer at this port. The load fails, Load returns once the tab is
        // idle, and the history must not take the address.
        f.Load("http://127.0.0.1:1/");
        f.server.Hold("/Slow");
        f.host.OpenInNewTab(f.Page("Slow"));
        EVENTUALLY(f.server.Count("/Slow") == 1);
        QVERIFY(f.Labels().endsWith("% ...]"));
        // The server still holds the answer, so Slow is stopped halfway and must stay out of the
        // history.
        f.route.Send(Command::Stop);
        EVENTUALLY(!f.Labels().contains('%'));
        f.Load(f.server.Redirect("/moved", f.Page("B")));

        const LinkTree& history = f.doc->GetHistory();
        // The first level of the history holds the days, the pages lie below them.
        const ItemId today = history.GetChild(kRootId);
        // The newest page comes first. The blank page, the frame, the failed address and the
        // stopped page are all left out.
        QCOMPARE(Outline(history, today), "B A");
        // The entry has the address the redirect led to, not /moved.
        QCOMPARE(history.GetURL(history.GetChild(today)), f.Page("B"));
    }

    void AWindowWithoutAnAddressIsABlankTab()
    {
        TabHostFixture f;
        f.Load(f.Page("A", "<p style='position:fixed;inset:0' onclick='window.open()'>open</p>"));
        f.ClickPage();
        EVENTUALLY_EQUAL(f.Labels(), "A [about:blank]");
        EVENTUALLY(f.Active().IsUnused());
        const LinkTree& history = f.doc->GetHistory();
        QCOMPARE(Outline(history, history.GetChild(kRootId)), "A");
    }

    void ATabThatIsClosedWhileItLoadsIsFreed()
    {
        TabHostFixture f;
        f.LoadTabs("A");
        f.server.Hold("/Slow");
        // The QPointer turns null when the view is destroyed, which may be some time after its tab
        // has gone.
        const QPointer<CQuilHtmlView> view = f.tabs.GetHtmlView(f.host.OpenInNewTab(f.Page("Slow")));
        EVENTUALLY(f.server.Count("/Slow") == 1);
        // The tab is closed straight after it was asked for its selection, so an answer may find
        // the view on its way out.
        f.route.Send(Command::OpenSelectedText);
        f.route.Send(Command::CloseTab);
        // The held answer is let go only now, when the tab it was meant for is closed.
        f.server.Release("/Slow");
        EVENTUALLY(!view);
        // Another load shows that the host still works afterwards.
        f.LoadTabs("B");
        QCOMPARE(f.Labels(), "A [B]");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(PageEventsTest)
#include "page_events_test.moc"
