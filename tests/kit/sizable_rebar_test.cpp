/*
 * Lays out four bands in a rebar inside a window and moves, resizes, hides and restores them as a
 * user would. Rows() turns the bands' rectangles into a short text such as "A/BCD", so a test can
 * compare a whole arrangement at once. Save() and Load() pass the state through a profile as text,
 * which lets the tests restore one window's arrangement in another and feed in damaged states.
 * Sizes change only after events have run, so resized windows are polled.
 */
#include "base/ini_profile.h"
#include "kit/sizable_rebar.h"
#include "tests/support/widgets/bar_fixture.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/widgets/window_input.h"

#include <QVBoxLayout>

namespace {

const QString kSection = "Bands";
const QString kKey = "RebarStateInfo(Ver1.1)";
// The hexadecimal ids double as names: 0xD is D in Rows() and 000D in the saved state.
enum : BandId { A = 0xA, B = 0xB, C = 0xC, D = 0xD };

class PlainBar : public QWidget {
public:
    // With a natural width of 150 and a minimum of 50, the bar can be narrowed a good way before
    // it stops.
    QSize sizeHint() const override { return {150, 24}; }
    QSize minimumSizeHint() const override { return {50, 24}; }
};

// The rows are "A" and "B C D".
struct Window : QWidget {
    Window()
    {
        // Break starts a new row; it is added to the default style so that the other default bits
        // stay.
        const BandStyles newRow = BandInfo().style | BandStyle::Break;
        rebar.AddBar(new PlainBar, {.id = A, .menuText = "A", .alwaysShown = true});
        rebar.AddBar(new PlainBar, {.id = B, .label = "B", .menuText = "B", .style = newRow, .width = kRestOfRow});
        // Without a menu text the band is missing from the menu that shows and hides bands.
        rebar.AddBar(new PlainBar, {.id = C});
        rebar.AddBar(toolBar, {.id = D, .menuText = "D"});
        auto* column = new QVBoxLayout(this);
        // The free strip above the rebar gives a drag somewhere to go when it ends above the first
        // row.
        column->setContentsMargins(0, 40, 0, 0);
        column->addWidget(&rebar);
        column->addStretch();
        resize(800, 300);
        show();
    }

    QPoint Gripper(BandId id) const { return rebar.BandRect(id).topLeft() + QPoint(4, 10); }

    // "A/BCD"
    QString Rows() const
    {
        // The maps sort by top and then by left, whatever the order of the ids. A hidden band has
        // an empty rectangle and is left out.
        std::map<int, std::map<int, QString>> rows;
        for (const BandId id : {A, B, C, D}) {
            if (const QRect rect = rebar.BandRect(id); !rect.isEmpty())
                rows[rect.top()][rect.left()] = QString::number(id, 16).toUpper();
        }
        QString text;
        for (const auto& [top, row] : rows) {
            text += '/';
            for (const auto& [left, name] : row)
                text += name;
        }
        return text.mid(1);
    }

    QString Save()
    {
        rebar.SaveState(profile, kSection);
        return profile.GetString(kSection, kKey).Shown();
    }

    void Load(const QString& text)
    {
        profile.WriteString(kSection, kKey, text);
        rebar.LoadState(profile, kSection);
    }

    // Chooses the entry, if any, and gives all entries.
    QStringList UseBandMenu(BandId id, const QStringList& choice = {})
    {
        QStringList entries;
        // Must exist before the click, since the menu keeps control until it closes; by then the
        // entries are filled in.
        const ModalOperator user({ChooseFromMenu(choice, &entries)});
        ClickAt(rebar, rebar.BandRect(id).center(), Qt::RightButton);
        return entries;
    }

    RecordingRoute recorder;
    IniProfile profile{QDir::home().filePath("unsaved.ini")};
    // As a member it is destroyed before the QWidget base, which would otherwise try to delete it
    // as a child.
    CSizableReBar rebar;
    SampleToolBar* toolBar = new SampleToolBar(recorder.route);
};

}  // namespace

class SizableReBarTest : public QObject {
    Q_OBJECT

private slots:
    void DraggingResizesWithinLimits()
    {
        Window window;
        const QRect before = window.rebar.BandRect(C);
        const QRect last = window.rebar.BandRect(D);
        QCOMPARE(last.right(), 799);

        DragThrough(window.rebar, {window.Gripper(C), window.Gripper(C) - QPoint(100, 0)});
        // The left edge moves 100 to the left, so C grows at the expense of B, and D stays where
        // it was.
        QCOMPARE(window.rebar.BandRect(C), before.adjusted(-100, 0, 0, 0));
        QCOMPARE(window.rebar.BandRect(D), last);

        // The band that took the rest of the row still takes what a larger window adds.
        window.resize(900, 300);
        // B takes the 100 pixels and pushes C back to its old left edge, while C keeps the width
        // it was dragged to.
        QTRY_COMPARE(window.rebar.BandRect(C), before.adjusted(0, 0, 100, 0));

        // Far past what B can give: B stops at its minimum of 50, and the drag doesn't turn into a
        // change of order.
        DragThrough(window.rebar, {window.Gripper(C), QPoint(20, window.Gripper(C).y())});
        QCOMPARE(window.Rows(), "A/BCD");
        QCOMPARE(window.rebar.childAt(window.rebar.BandRect(B).center())->width(), 50);
    }

    void DraggingRearrangesAndIsRestored_data()
    {
        // The target is in the rebar's coordinates: 10 lies in the first row, 40 in the second,
        // and -20 and 200 beyond the rebar.
        QTest::addColumn<BandId>("band");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("rows");
        QTest::newRow("past all to the left") << BandId(D) << QPoint(1, 40) << "A/DBC";
        QTest::newRow("past one to the left") << BandId(D) << QPoint(200, 40) << "A/BDC";
        QTest::newRow("past all to the right") << BandId(B) << QPoint(700, 40) << "A/CDB";
        QTest::newRow("into the row above") << BandId(B) << QPoint(300, 10) << "AB/CD";
        // A was alone in its row, so that row disappears.
        QTest::newRow("a whole row into the next") << BandId(A) << QPoint(200, 40) << "BACD";
        QTest::newRow("below all") << BandId(C) << QPoint(300, 200) << "A/BD/C";
        QTest::newRow("above all") << BandId(D) << QPoint(300, -20) << "D/A/BC";
    }

    void DraggingRearrangesAndIsRestored()
    {
        QFETCH(BandId, band);
        QFETCH(QPoint, to);
        QFETCH(QString, rows);
        Window window;
        // By way of another row, which must leave no trace.
        DragThrough(window.rebar, {window.Gripper(band), QPoint(50, 250), to});
        QCOMPARE(window.Rows(), rows);

        Window next;
        next.Load(window.Save());
        // Comparing rectangles, not just rows, shows that the widths survive as well.
        for (const BandId id : {A, B, C, D})
            QCOMPARE(next.rebar.BandRect(id), window.rebar.BandRect(id));
    }

    void DoubleClickTogglesBetweenWidestAndNarrowest()
    {
        Window window;
        DoubleClickAt(window.rebar, window.Gripper(C));
        // The first double click squeezes the neighbours to their minimum, the second squeezes C
        // itself to little more than its bar's 50 pixels.
        QVERIFY(window.rebar.BandRect(C).width() > 650);
        DoubleClickAt(window.rebar, window.Gripper(C));
        QVERIFY(window.rebar.BandRect(C).width() < 70);
    }

    void NarrowWindowWrapsRows()
    {
        Window window;
        window.resize(150, 300);
        QTRY_COMPARE(window.Rows(), "A/BC/D");
        QCOMPARE(window.rebar.height(), window.rebar.BandRect(D).bottom() + 1);
        window.resize(800, 300);
        // The wrapping belongs to the narrow window only, so the user's own rows come back with
        // the room.
        QTRY_COMPARE(window.Rows(), "A/BCD");
    }

    void DraggingIntoAFullRowLeavesAReadableState()
    {
        Window window;
        window.resize(70, 300);
        QTRY_COMPARE(window.Rows(), "A/B/C/D");
        DragThrough(window.rebar, {window.Gripper(B), window.Gripper(A) + QPoint(30, 0)});
        // The window is too narrow to give each band its due, yet no width below the bar's minimum
        // may be saved.
        for (const auto& entry : ReadBandStates(window.Save()))
            QVERIFY(entry && (entry->width == kNaturalBandWidth || entry->width >= 50));
    }

    void SizingStripChangesTheNumberOfRows()
    {
        Window window;
        const auto dragEdge = [&](int distance) {
            // Taken anew for each drag, since the bottom edge moves with the number of rows.
            const QPoint edge(300, window.rebar.height() - 1);
            DragThrough(window.rebar, {edge, edge + QPoint(0, distance)});
            return window.Rows();
        };
        // Without the strip, dragging the edge does nothing.
        QCOMPARE(dragEdge(30), "A/BCD");
        window.rebar.EnableSizingStrip(true);
        QCOMPARE(dragEdge(30), "A/BC/D");
        // There can't be more rows than bands, however far the edge is dragged.
        QCOMPARE(dragEdge(150), "A/B/C/D");
        QCOMPARE(dragEdge(-130), "ABCD");
    }

    void StateTextHasItsFormat()
    {
        Window window;
        // Only bits 1 and 8 of a style are taken from the text: for C all ones come back as A9,
        // and for D zero comes back as 2A0, the remaining bits being the band's own. A and B
        // aren't named, so they follow in their old order, and B's rest of the row is written as
        // 9999.
        window.Load("wID=000D,cx=320,fStyle=00000000:wID=000C,cx=500,fStyle=FFFFFFFF");
        QCOMPARE(window.Save(), "wID=000D,cx=320,fStyle=000002A0:wID=000C,cx=500,fStyle=000000A9:"
                                "wID=000A,cx=0,fStyle=000000A0:wID=000B,cx=9999,fStyle=000000A1");
    }

    void DamagedStateChangesNothing()
    {
        Window window;
        const QString before = window.Save();
        // An entry's place in the text is its band's place, so the one after four colons would be
        // fifth of four bands. The last text tries to hide A, which is always shown.
        for (const char* text :
             {"", ":::", "wID=000D,cx=320", "wID=000D,cx=320,fStyle=000", "wID=0123,cx=1,fStyle=00000000",
              "wID=000D,cx=-5,fStyle=00000000", "wID=000D,cx=99999999999,fStyle=00000000",
              "::::wID=000D,cx=1,fStyle=00000008", "wID=000A,cx=0,fStyle=00000008"}) {
            window.Load(text);
            // Passing the text as the message tells which of them failed.
            QVERIFY2(window.Save() == before, text);
        }
        // The damaged entry is skipped but still counts as a place: D becomes the second band, and
        // without a break it joins A's row.
        window.Load("damaged:wID=000D,cx=100,fStyle=00000000");
        QCOMPARE(window.Rows(), "AD/BC");
    }

    void BandMenuShowsAndHidesBands()
    {
        Window window;
        QCOMPARE(window.UseBandMenu(C, {"B"}), QStringList({"A", "B", "D"}));
        // B began the second row; with B hidden, C begins it instead.
        QCOMPARE(window.Rows(), "A/CD");
        // Over the toolbar the menu also offers to customize it.
        QCOMPARE(window.UseBandMenu(D, {"B"}), QStringList({"A", "B", "D", "-", "カスタマイズ..."}));
        QCOMPARE(window.Rows(), "A/BCD");

        // Leaves out the list of bands, so the toolbar's own entry stands alone without a
        // separator.
        window.rebar.EnableContextMenu(false, true);
        window.toolBar->SetAdjustable(true);
        QCOMPARE(window.UseBandMenu(D, {"カスタマイズ..."}), QStringList{"カスタマイズ..."});
        QTRY_VERIFY(QApplication::activeModalWidget());
    }

    void BandMenuOpensOverADisabledButton()
    {
        Window window;
        QWidget* button = window.toolBar->childAt(window.toolBar->ButtonRect(Command::Back).center());
        // A disabled button doesn't handle the click itself, and the band's menu has to open all
        // the same.
        button->setEnabled(false);
        const ModalOperator user({ChooseFromMenu({"B"})});
        ClickAt(*button, button->rect().center(), Qt::RightButton);
        QTRY_COMPARE(window.Rows(), "A/CD");
    }

    void BandFollowsItsBar()
    {
        Window window;
        const int height = window.rebar.height();
        window.toolBar->SetTextOptions(TextOption::Below);
        // Text below the images makes the buttons taller, and the band must grow along with its
        // bar.
        QTRY_VERIFY(window.rebar.height() > height);
        QCOMPARE(window.toolBar->height(), window.toolBar->sizeHint().height());
    }
};

QUILLMERE_WIDGET_TEST_MAIN(SizableReBarTest)
#include "sizable_rebar_test.moc"
