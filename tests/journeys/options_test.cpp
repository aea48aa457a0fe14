// What is set in the options sheet changes what the running program does.
#include "kit/number_edit.h"
#include "kit/property_sheet.h"
#include "tests/support/page_server.h"
#include "tests/support/widgets/form_input.h"
#include "tests/support/widgets/real_input.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/window_fixture.h"

#include <QColorDialog>

namespace {

// Changes settings in the real options sheet and checks their effect on gestures, the tab strip,
// new tabs, blocked pages and the next start. Browser joins the window with a page server, whose
// request counts and headers show what the program really asked for. A test starts the window,
// lets SetOptions open, edit and confirm the sheet, and then uses the window as a user would.
// Effects that depend on a page or on layout are waited for, the others are checked at once.
constexpr int kPatience = WindowFixture::kPatience;

struct Browser : WindowFixture {
    // The lime background lets a test see that the page is painted, and the image lets it count
    // whether pictures are fetched.
    QString Serve(const QString& title)
    {
        return server.Serve('/' + title, "<title>" + title + "</title><body bgcolor=lime><img src=/image>");
    }

    // The titles of the tabs, the active one in brackets.
    QString TabTitles()
    {
        QStringList titles;
        for (const CQuilHtmlView* view : Tabs().GetHtmlViews())
            titles << (view == &Page() ? '[' + view->GetPageTitle() + ']' : view->GetPageTitle());
        return titles.join(' ');
    }

    void Go(const QString& address)
    {
        Bars().GetAddressBar().Box().setEditText(address);
        Send(Command::Go);
    }

    // Opens the sheet, lets `edit` work on it and confirms it. `then` answers the dialogs that `edit` opens.
    template <typename... Steps>
    void SetOptions(const ModalOperator::Step& edit, Steps... then)
    {
        // Capturing by reference is enough, since the sheet is opened, edited and closed before
        // Send returns.
        const auto editAndConfirm = [&](QWidget& sheet) {
            edit(sheet);
            ClickButton(sheet, "OK");
        };
        // A dialog opened by `edit` comes up while the first step is still running, so its answer
        // is the next in the list.
        const ModalOperator user({editAndConfirm, then...});
        QVERIFY(Send(Command::Options) && user.IsDone());
        // Input played on the screen goes to the active window, so the main window must have that
        // place back after the sheet.
        QVERIFY(QTest::qWaitForWindowActive(&Frame(), kPatience));
    }

    PageServer server;
};

// Takes the first line edit on the page as the field for the entry.
void AddEntry(QWidget& page, const QString& text)
{
    ReplaceText(*page.findChild<QLineEdit*>(), text);
    ClickButton(page, "追加");
}

QColor ColorAt(QWidget& widget, QPoint point)
{
    return widget.grab().toImage().pixelColor(point);
}

}  // namespace

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void aNewGestureAndMouseButtonWorkInTheOpenPage()
    {
        Browser browser;
        QVERIFY(browser.Start(browser.Serve("A")));
        CQuilHtmlView& page = browser.Page();
        // Qt::green is the same colour as lime in HTML, so this waits until the page is really
        // shown.
        QTRY_COMPARE_WITH_TIMEOUT(ColorAt(page, page.rect().center()), QColor(Qt::green), kPatience);

        browser.SetOptions([](QWidget& sheet) {
            QWidget& gestures = TurnToPage(sheet, "マウスジェスチャ");
            EnterValue(gestures, "機能", "タブロック");
            ClickButtons(gestures, {"マウスジェスチャを有効にする", "↓", "→", "追加"});
            EnterValue(TurnToPage(sheet, "ブラウザ操作"), "Ctrl+ホイールクリック", "シフトロック");
        });

        const ModalOperator noContextMenu({});
        const QPoint start = page.mapToGlobal(page.rect().center());
        // 40 pixels down and then 40 to the right with the right button held draw the gesture ↓→
        // entered above. The middle click with Ctrl follows, and both locks must then be on.
        PlayInput({MouseTo(start), "mousedown 3", MouseTo(start + QPoint(0, 40)), MouseTo(start + QPoint(40, 40)),
                   "mouseup 3", "keydown ctrl click 2 keyup ctrl"});
        QTRY_VERIFY(page.HasState(TabState::Locked) && page.HasState(TabState::ShiftLocked));
    }

    void theTabStripChangesWhenTheSheetCloses()
    {
        Browser browser;
        QVERIFY(browser.Start(browser.Serve("Abcdefgh")));
        QTRY_COMPARE_WITH_TIMEOUT(browser.TabTitles(), "[Abcdefgh]", kPatience);

        browser.SetOptions(
            [](QWidget& sheet) {
                QWidget& page = TurnToPage(sheet, "タブ表示");
                const QList<NumberEdit*> numbers = page.findChildren<NumberEdit*>();
                // The number fields are taken by position: the first is the tab width, the second
                // the length of the title. With 3, "Abcdefgh" becomes "Abc...".
                ReplaceText(*numbers[0], "240");
                ReplaceText(*numbers[1], "3");
                EnterValue(page, "同時に開けるタブの最大数", "1");
                ClickButtons(page, {"タブを上側に表示", "背景色..."});
            },
            [](QWidget& dialog) {
                dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::yellow);
                ClickButton(dialog, "OK");
            });

        CColorTabCtrl& strip = browser.Tabs().Strip();
        QCOMPARE(strip.GetPlacement(), TabPlacement::Top);
        QTRY_COMPARE(strip.GetItemRect(0).width(), 240);
        // With a width of 240 the edge is 120 from the centre, so a point 90 to the right is still
        // on the tab but away from its middle.
        QCOMPARE(ColorAt(strip, strip.GetItemRect(0).center() + QPoint(90, 0)), QColor(Qt::yellow));
        QTRY_COMPARE_WITH_TIMEOUT(strip.GetItem(0).text, "Abc...", kPatience);
        QVERIFY(browser.Tabs().IsFull());
    }

    void newTabsAndRulesFollowTheOptions()
    {
        Browser browser;
        QVERIFY(browser.Start(browser.Serve("A")));
        // The first page has fetched its image before pictures are turned off, so the count stands
        // at 1 and any later fetch would raise it.
        QTRY_VERIFY_WITH_TIMEOUT(browser.server.Count("/image") == 1 && !browser.Page().GetBusy(), kPatience);

        browser.SetOptions([](QWidget& sheet) {
            ClickButton(TurnToPage(sheet, "タブ初期値"), "画像のダウンロード");
            EnterValue(TurnToPage(sheet, "タブ追加"), "新しいタブが追加される位置", "タブの先頭");
            AddEntry(TurnToPage(sheet, "タイトル抑止"), "Advert*");
            AddEntry(TurnToPage(sheet, "URL抑止"), "*/Banned");
            EnterValue(TurnToPage(sheet, "メニュー"), "「最近閉じたタブ」の表示数", "0");
        });

        browser.Go(browser.Serve("B"));
        QTRY_VERIFY_WITH_TIMEOUT(browser.TabTitles() == "[B] A" && !browser.Page().GetBusy(), kPatience);
        QCOMPARE(browser.server.Count("/image"), 1);

        // Each address first opens a third tab, which then closes by itself. "Advertisement" is
        // caught by its title, which needs the page to load, and "Banned" by its address, before
        // any request reaches the server.
        for (const char* unwanted : {"Advertisement", "Banned"}) {
            browser.Go(browser.Serve(unwanted));
            QCOMPARE(browser.Tabs().GetTabCount(), 3);
            QTRY_COMPARE_WITH_TIMEOUT(browser.Tabs().GetTabCount(), 2, kPatience);
        }
        QCOMPARE(browser.server.Count("/Banned"), 0);
        // Two tabs have just closed, yet the submenu stays empty because the number shown was set
        // to 0.
        QVERIFY(browser.Menu(MainMenu::Tab).SubmenuAt(0)->LiveActions().isEmpty());
    }

    void theNextStartFollowsTheOptions()
    {
        Browser browser;
        QVERIFY(browser.Start());
        browser.SetOptions([&](QWidget& sheet) {
            QWidget& startup = TurnToPage(sheet, "スタートアップ");
            ClickButton(startup, "スタートアップURLを有効にする。");
            AddEntry(startup, browser.Serve("A"));
            AddEntry(startup, browser.Serve("B"));
            QWidget& general = TurnToPage(sheet, "その他");
            ClickButton(general, "UserAgentを偽装する（要再起動）");
            ReplaceText(*general.findChild<QLineEdit*>(), "Agent/1");
        });
        // As the check box says, the agent waits for the next start.
        browser.Go(browser.Serve("C"));
        QTRY_COMPARE_WITH_TIMEOUT(browser.Page().GetPageTitle(), "C", kPatience);
        QVERIFY(browser.server.Last("/C").headers["user-agent"].contains("Quillmere"));

        // Starting the same fixture again keeps the stored options, so both startup pages open and
        // are requested with the new agent.
        QVERIFY(browser.Start());
        // The brackets are removed because it does not matter here which of the two tabs is
        // active.
        QTRY_COMPARE_WITH_TIMEOUT(browser.TabTitles().remove('[').remove(']'), "A B", kPatience);
        QCOMPARE(browser.server.Last("/A").headers["user-agent"], "Agent/1");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(OptionsTest)
#include "options_test.moc"
