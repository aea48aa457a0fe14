/*
 * Tests the side panel as a user meets it: pages are built when shown, the wheel over the caption
 * changes them, and the tool bar works on the current one. Mouse and wheel events are sent to the
 * panel's window at points mapped from the child widget, so Qt itself finds the receiver. The
 * panel must therefore be shown before any of the input helpers is used.
 */
#include "kit/tool_bar_ex.h"
#include "panel/item_image_list.h"
#include "panel/side_panel/side_panel.h"
#include "panel/views/item_view.h"
#include "tests/support/document_fixture.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QAbstractItemView>
#include <QLabel>

namespace {

struct PanelFixture : DocumentFixture {
    PanelFixture() { panel.resize(260, 400); }

    QLabel& Caption() const { return *panel.findChild<QLabel*>(); }

    CToolBarEx& ToolBar() const
    {
        const QList<CToolBarEx*> bars = panel.findChildren<CToolBarEx*>();
        // The panel can hold several tool bars, of which the visible one is wanted. The result is
        // dereferenced at once, so the panel must be on screen.
        return **std::ranges::find_if(bars, &QWidget::isVisible);
    }

    void ClickToolButton(Command command) const
    {
        const QPoint point = ToolBar().mapTo(&panel, ToolBar().ButtonRect(command).center());
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, point);
        QCoreApplication::sendPostedEvents();
    }

    void TurnWheel(const QWidget& over, int delta) const
    {
        const QPoint point = over.mapTo(&panel, over.rect().center());
        // The vertical angle is the only movement given. 120 is one notch away from the user and
        // -120 one notch towards them.
        QWheelEvent event(point, panel.mapToGlobal(point), {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false);
        // Only the user's own events are passed on to the parents.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(panel.windowHandle(), &event);
    }

    CItemImageList icons;
    SidePanel panel{*doc, icons, [] { return nullptr; }};
};

}  // namespace

class SidePanelTest : public QObject {
    Q_OBJECT

private slots:
    void HiddenPanelServesTheDocumentAndBuildsOnlyWhatIsShown()
    {
        PanelFixture f;
        QCOMPARE(f.doc->GetCurrentFavorite(), kRootId);
        f.panel.SelectPage(PanelPage::History);
        // Choosing a page while the panel is hidden must not create its control yet.
        QVERIFY(!f.panel.findChild<QAbstractItemView*>());

        f.panel.show();
        QCOMPARE(f.Caption().text(), "履歴");
        QVERIFY(f.panel.GetView(PanelPage::History).GetControl()->isVisible());
        QCOMPARE(f.panel.findChildren<QAbstractItemView*>().size(), 3);  // the one control, and its two headers
    }

    void WheelTurnsThePagesRoundUnlessSwitchedOff()
    {
        PanelFixture f;
        f.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        QStringList seen;
        // Each stop is noted as the caption followed by the number of buttons. One notch up leads
        // to link extraction with five, then three notches down end at the history with two. The
        // second and third stops read the same.
        for (const int delta : {120, -120, -120, -120}) {
            f.TurnWheel(f.Caption(), delta);
            seen << f.Caption().text() + QString::number(f.ToolBar().ShownButtons().size());
        }
        QCOMPARE(seen.join(' '), "リンク抽出5 お気に入り3 お気に入り3 履歴2");

        // Neither turn may change the page: the first is over the list instead of the caption, the
        // second comes after the wheel was switched off. One check at the end covers both, since
        // the loop above stopped at the history.
        f.TurnWheel(f.panel.GetView(PanelPage::History), -120);
        f.doc->Settings().tabOptions |= TabOption::NoWheel;
        f.TurnWheel(f.Caption(), -120);
        QCOMPARE(f.panel.CurrentPage(), PanelPage::History);
    }

    void ToolBarActsOnThePageThatIsShown()
    {
        PanelFixture f;
        f.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.panel));
        f.ClickToolButton(Command::NewLink);
        f.panel.SelectPage(PanelPage::History);
        // Lets the page change settle before the button's place is read from the tool bar that is
        // now visible.
        QCoreApplication::processEvents();
        f.ClickToolButton(Command::NewFolder);
        QCOMPARE(f.doc->GetFavorites().GetType(f.doc->GetFavorites().GetLastChild(kRootId)), ItemType::Link);
        QCOMPARE(f.doc->GetHistory().GetType(f.doc->GetHistory().GetChild(kRootId)), ItemType::Folder);

        f.panel.ExtractionCommands().Execute(Command::ExtractLinks);
        QCOMPARE(f.panel.CurrentPage(), PanelPage::Tools);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(SidePanelTest)
#include "side_panel_test.moc"
