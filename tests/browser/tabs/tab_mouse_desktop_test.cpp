// The real mouse over pages and on the tab strip.
#include "../tab_host_fixture.h"
#include "store/item_transfer.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/real_input.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QDrag>
#include <QTemporaryDir>

namespace {

// Starts a drag of its data when the mouse is dragged on it.
struct DragSource : QWidget {
    // A widget without mouse tracking gets moves only while a button is held, so the first one
    // after the press starts the drag. It runs inside this handler, as exec returns only after the
    // drop.
    void mouseMoveEvent(QMouseEvent*) override
    {
        auto* const drag = new QDrag(this);
        // The drag takes ownership of the data, which leaves the member null, so a source serves
        // one drag.
        drag->setMimeData(data.release());
        // Move is what the source proposes, so a CopyAction in the result is the choice of the
        // target.
        result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    }

    std::unique_ptr<QMimeData> data;
    Qt::DropAction result = Qt::IgnoreAction;
};

struct DesktopFixture : TabHostFixture {
    DesktopFixture()
    {
        // Real keys go to the active window, whichever that is, so no test may play input before
        // the host is active.
        Await([this] { return host.isActiveWindow(); });
    }

    // Screen coordinates, as the real mouse needs. They hold only for the present layout, so ask
    // again once tabs have come or gone.
    QPoint Tab(int index) const { return tabs.Strip().mapToGlobal(TabCenter(index)); }
    // Counted from the centre of the last tab, so it needs at least one tab, and lies beside it
    // only while a tab is narrower than 300 pixels.
    QPoint BesideTabs() const { return Tab(tabs.GetTabCount() - 1) + QPoint(150, 0); }
    QPoint OnPage() const { return tabs.mapToGlobal(PointAtPage()); }

    Qt::DropAction Drop(std::unique_ptr<QMimeData> data, QPoint target)
    {
        DragSource source;
        source.data = std::move(data);
        // Right of the host's frame, so that the source covers neither the tabs nor the page it
        // drops on.
        source.setGeometry(host.frameGeometry().right() + 20, 100, 100, 100);
        source.show();
        Await([&] { return source.isActiveWindow(); });
        // The result is read on the next line and the source dies with this scope, so the whole
        // drag has to be over when DragWithMouse returns.
        DragWithMouse(source.mapToGlobal(source.rect().center()), target);
        return source.result;
    }
};

std::unique_ptr<QMimeData> Items(const QList<ItemRecord>& records)
{
    auto data = std::make_unique<QMimeData>();
    SetItemRecords(*data, records);
    return data;
}

}  // namespace

class TabMouseTest : public QObject {
    Q_OBJECT

private slots:
    void GesturesAndChordsWorkOnEverySite()
    {
        DesktopFixture f;
        f.settings.SetGeneral(General::MouseGestures, true);
        // The digits name the strokes in order: the input below goes 40 pixels right for the 6,
        // then 40 down for the 2.
        f.settings.SetGesture("62", Command::TabLock);
        f.settings.browserLeftRClick = Command::ShiftLock;
        f.settings.browserLeftWClick = Command::ToggleImages;
        f.settings.browserCtrlRClick = Command::ToggleSounds;
        f.settings.browserDoubleClick = Command::ToggleVideos;
        f.LoadTabs("A");
        f.Page("B");

        for (const QString title : {"A", "B"}) {
            f.Active().Navigate(f.server.Url('/' + title, title.toLower() + ".test"));
            // Both halves are needed: the request shows that the new address reached the server,
            // the idle state that its load is over. Either alone could still describe the page
            // before.
            f.Await(
                [&] { return f.server.Last('/' + title).headers["host"].contains("test") && !f.Active().GetBusy(); });
            f.posted.clear();
            const QPoint start = f.OnPage();
            QStringList menu;
            // Must exist before the input, as a menu is modal. Its one step notes the entries in
            // the list and chooses none, so the list stays empty until a menu opens.
            ModalOperator user({ChooseFromMenu({}, &menu)});
            // Buttons have their X11 numbers: 1 left, 2 middle, 3 right, 4 and 5 the wheel. The
            // left presses of the two chords and of the double click fall on three different
            // points, so only the last pair can count as a double click.
            PlayInput({MouseTo(start), "mousedown 3", MouseTo(start + QPoint(40, 0)), MouseTo(start + QPoint(40, 40)),
                       "mouseup 3", "mousedown 1 click 3 mouseup 1", MouseTo(start), "mousedown 1 click 2 mouseup 1",
                       "keydown ctrl click 3 keyup ctrl", MouseTo(start + QPoint(0, 40)),
                       "click --repeat 2 --delay 1 1"});
            EVENTUALLY_EQUAL(f.posted, QList({Command::TabLock, Command::ShiftLock, Command::ToggleImages,
                                              Command::ToggleSounds, Command::ToggleVideos}));
            // The answer has to come back from the page before the check, since a menu could still
            // be on its way right after the input.
            f.Evaluate("'the page has seen every click'");
            QVERIFY(menu.isEmpty());

            // The counterpart of the check above: a plain right click does open the menu, even
            // with gestures and chords set.
            PlayInput({"click 3"});
            EVENTUALLY(!menu.isEmpty());
        }
    }

    void AGestureMayCloseItsOwnTab()
    {
        DesktopFixture f;
        f.settings.SetGeneral(General::MouseGestures, true);
        f.settings.SetGesture("2", Command::CloseTab);
        f.LoadTabs("AB");
        const QPoint start = f.OnPage();
        PlayInput({MouseTo(start), "mousedown 3", MouseTo(start + QPoint(0, 40)), "mouseup 3"});
        EVENTUALLY_EQUAL(f.Labels(), "[A]");
        // Closing must hand the focus to the page that is left. While no widget has it,
        // focusWidget is null and the check simply tries again.
        EVENTUALLY(f.Active().isAncestorOf(QApplication::focusWidget()));
    }

    void ClicksOnTabsRunTheirActions()
    {
        DesktopFixture f;
        f.LoadTabs("ABCDE");
        // Replaces E in its own tab, which gives that tab the history that the first and third
        // steps go back and forward in.
        f.host.OpenURL(f.Page("F"), false);
        EVENTUALLY_EQUAL(f.Labels(), "A B C D [F]");
        // Each step starts from the labels that the one before left. The wheel wraps at both ends:
        // down from F to A, then up from A to F. The double middle click on tab 1 closes B, then
        // C, which has moved under the mouse. Shift with the left button keeps only the tab
        // clicked.
        const struct {
            int tab;
            QString input;
            QString expected;
        } steps[] = {
            {4, "mousedown 1 click 3 mouseup 1", "A B C D [E]"},
            {0, "click 1", "[A] B C D E"},
            {4, "mousedown 1 click 2 mouseup 1", "A B C D [F]"},
            {0, "click 5", "[A] B C D F"},
            {0, "click 4", "A B C D [F]"},
            {1, "click --repeat 2 --delay 1 2", "A D [F]"},
            {1, "keydown shift click 1 keyup shift", "[D]"},
            {0, "keydown shift click 2 keyup shift", "[about:blank]"},
        };
        const ModalOperator noMenu({});
        for (const auto& step : steps) {
            PlayInput({MouseTo(f.Tab(step.tab)), step.input});
            EVENTUALLY_EQUAL(f.Labels(), step.expected);
        }

        f.settings.tabRightClick = 5;
        // The mouse still rests on tab 0, where the last step put it.
        PlayInput({"click 3"});
        EVENTUALLY_EQUAL(f.Active().GetTabSettings().states, TabState::ShiftLocked);
        for (const TabStates expected : {kBothLocks, TabStates()}) {
            // The first double click completes the locks, the second clears them. They land 40
            // pixels apart, at +20 and then -20, so that the four presses are not taken for one
            // series.
            PlayInput({MouseTo(f.Tab(0) + QPoint(expected ? 20 : -20, 0)), "click --repeat 2 --delay 1 1"});
            EVENTUALLY_EQUAL(f.Active().GetTabSettings().states, expected);
        }
    }

    void TheWheelOverAPageLeavesTheTabsAlone()
    {
        DesktopFixture f;
        f.LoadTabs("AB");
        f.Evaluate("window.turned = false; addEventListener('wheel', () => turned = true)");
        PlayInput({MouseTo(f.OnPage()), "click 5"});
        // Waits until the page has had the turn, so that the mouse does not leave for the strip
        // too early.
        EVENTUALLY(f.Evaluate("turned").toBool());
        f.settings.tabOptions |= TabOption::NoWheel;
        PlayInput({MouseTo(f.Tab(0)), "click 5"});
        QCOMPARE(f.Labels(), "A [B]");
    }

    void TheContextMenuActsOnTheTabUnderTheMouse()
    {
        DesktopFixture f;
        f.LoadTabs("ABC");
        // The operator is in place before the click because the menu blocks, and the wait lets the
        // chosen entry take effect before the caller compares.
        const auto choose = [](QPoint position, const ModalOperator::Step& step) {
            const ModalOperator user({step});
            PlayInput({MouseTo(position), "click 3"});
            TabHostFixture::Await([&] { return user.IsDone(); });
        };
        // C is active here, so the two checks tell the tab under the mouse from the active one.
        choose(f.Tab(0), ChooseFromMenu({"セキュリティ", "全てオンにする"}));
        QCOMPARE(f.tabs.GetHtmlView(0)->GetDownloadFlags(), kMultimediaFlags | kSecurityFlags);
        QCOMPARE(f.Active().GetDownloadFlags(), kMultimediaFlags);

        // Away from the tabs nothing is grey, and nothing happens.
        choose(f.BesideTabs(),
               [](QWidget& menu) { QVERIFY(std::ranges::all_of(menu.actions(), &QAction::isEnabled)); });
        choose(f.BesideTabs(), ChooseFromMenu({"このタブより右側を閉じる"}));
        QCOMPARE(f.Labels(), "A B [C]");
        choose(f.Tab(1), ChooseFromMenu({"このタブより右側を閉じる"}));
        QCOMPARE(f.Labels(), "A [B]");
    }

    // The menu takes the title that the page last reported, the main window the title that it shows.
    void TheContextMenuAddsTheReportedTitle()
    {
        DesktopFixture f;
        f.settings.SetGeneral(General::CloseOnTitleRule, false);
        f.LoadTabs("A");
        f.server.Hold("/Slow");
        const QString slow = f.Page("Slow");
        f.host.OpenInNewTab(slow);
        // The request has arrived but its answer is held, so the tab is open and has no title.
        EVENTUALLY(f.server.Count("/Slow") == 1);
        const ModalOperator user({ChooseFromMenu({"抑止・スタートアップ", "タイトル抑止に追加"})});
        PlayInput({MouseTo(f.Tab(1)), "click 3"});
        TabHostFixture::Await([&] { return user.IsDone(); });
        // The tab has reported no title yet, and nothing is added.
        QCOMPARE(f.settings.forceCloseTitles, QList<StoredText>());
        // The same command by way of the main window adds the address, which is what it shows for
        // a page without a title.
        f.route.Send(Command::AddForceCloseTitle);
        QCOMPARE(f.settings.forceCloseTitles, QList<StoredText>({slow}));
        f.server.Release("/Slow");
    }

    void ADraggedTabChangesPlacesWithItsTarget()
    {
        DesktopFixture f;
        f.LoadTabs("ABC");
        // The two tabs swap. Moving A behind C instead would give B C A.
        DragWithMouse(f.Tab(0), f.Tab(2));
        EVENTUALLY_EQUAL(f.Labels(), "C B [A]");
        // No tab lies under the drop, so the order stays, but the press has made B active.
        DragWithMouse(f.Tab(1), f.BesideTabs());
        QCOMPARE(f.Labels(), "C [B] A");
    }

    void DroppedLinksOpenAndAreNeverMoved()
    {
        DesktopFixture f;
        f.LoadTabs("AB");
        const auto link = [&](int depth, const QString& title) {
            return ItemRecord{.depth = depth, .item = {ItemType::Link, title, f.Page(title)}};
        };
        const ItemRecord folder{.item = {ItemType::Folder, "Folder"}};
        const ItemRecord subfolder{.depth = 1, .item = folder.item};

        // A single link opens in the tab it is dropped on, and B stays active.
        QCOMPARE(f.Drop(Items({link(0, "C")}), f.Tab(0)), Qt::CopyAction);
        EVENTUALLY_EQUAL(f.Labels(), "C [B]");
        // Only links directly in the folder open, each in a new tab: D at depth 1 does, X at depth
        // 2 does not. The next drop puts the subfolder first, so the reader has to skip X and
        // still find E.
        QCOMPARE(f.Drop(Items({folder, link(1, "D"), subfolder, link(2, "X")}), f.Tab(0)), Qt::CopyAction);
        EVENTUALLY_EQUAL(f.Labels(), "C B [D]");
        QCOMPARE(f.Drop(Items({folder, subfolder, link(2, "X"), link(1, "E")}), f.OnPage()), Qt::CopyAction);
        EVENTUALLY_EQUAL(f.Labels(), "C B D [E]");

        auto outside = std::make_unique<QMimeData>();
        outside->setUrls({f.Page("F")});
        f.Drop(std::move(outside), f.OnPage());
        EVENTUALLY_EQUAL(f.Labels(), "C B D E [F]");
    }

    // A web page's script sets what its drag carries, which brings no local file into a tab wherever it is dropped;
    // a link dragged out of a local page opens its file.
    void APageDragsInNoLocalFileButALocalPageItsLinks()
    {
        DesktopFixture f;
        const QTemporaryDir folder;
        const QString saved =
            QUrl::fromLocalFile(PutFile(folder.filePath("downloads/saved.html"), "<title>Saved</title>")).toString();
        PutFile(folder.filePath("export/next.html"), "<title>Next</title>");
        const QString local = QUrl::fromLocalFile(PutFile(folder.filePath("export/page.html"),
                                                          ("<title>Local</title>" + f.Link("next.html")).toUtf8()))
                                  .toString();
        f.LoadTabs("A");
        // The piece fills the view, so the drag starts on it wherever OnPage points. The script
        // offers the file both as a link and as plain text.
        f.Load(f.Page("Puzzle", "<div id=piece draggable=true style='position:fixed;inset:0'>piece</div><script>"
                                "piece.ondragstart = event => { for (const type of ['text/uri-list', 'text/plain'])"
                                "event.dataTransfer.setData(type, '" +
                                    saved + "') }</script>"));
        for (const QPoint target : {f.Tab(0), f.Tab(1), f.BesideTabs()})
            DragWithMouse(f.OnPage(), target);
        f.Load(local);
        DragWithMouse(f.OnPage(), f.Tab(0));
        // Covers the earlier drops too, as any that was let in would have left a tab named Saved
        // or replaced one of these.
        EVENTUALLY_EQUAL(f.Labels(), "A Puzzle Local [Next]");
        QCOMPARE(f.Active().GetLocationURL(), QUrl::fromLocalFile(folder.filePath("export/next.html")).toString());
    }
};

QUILLMERE_WIDGET_TEST_MAIN(TabMouseTest)
#include "tab_mouse_desktop_test.moc"
