/*
 * Exercises the toolbar through its widgets: the buttons, the chevron popup with whatever does not
 * fit, the customize dialog, the state kept in the registry and the skin pictures. A window joins
 * the bar to a recording command route, so a test acts on the screen and then compares the
 * commands that were sent. Commands and state changes may arrive through the event loop, hence the
 * waiting checks, or a round of event processing before a test claims that nothing more happens.
 */
#include "base/registry_profile.h"
#include "kit/skin.h"
#include "tests/support/own_process.h"
#include "tests/support/widgets/bar_fixture.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/widgets/window_input.h"

#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>

using enum Command;

namespace {

constexpr std::u16string_view kValueName = u"ToolbarStateInfo(Ver1.1)";
// None takes a place in the order but is no button. With everything after Back clipped, the
// chevron popup has four rows: Stop, Refresh, Home and TextSizeMenu.
const Commands kInitialButtons{Back, Stop, None, Refresh, Home, TextSizeMenu};

// The route comes from a base class, so it exists before the bar that is given it. The bar in turn
// is complete when the constructor body sizes it and shows the window.
struct Window : QWidget, RecordingRoute {
    Window()
    {
        resize(600, 100);
        bar.resize(600, bar.sizeHint().height());
        show();
    }

    QAbstractButton& ButtonFor(Command command) const
    {
        // The button must lie in the visible part of the bar, because it is looked up as the child
        // under the centre of its rectangle. The cast to a reference throws if something other
        // than a button is there.
        return dynamic_cast<QAbstractButton&>(*bar.childAt(bar.ButtonRect(command).center()));
    }

    // Leaves 20 pixels beyond the right edge of the command's button; the buttons behind it no
    // longer fit and move to the chevron popup.
    void ClipAfter(Command command) { bar.resize(bar.ButtonRect(command).right() + 20, bar.height()); }

    // Answers null when no popup is open after the click, which is also how a test sees that a
    // second click has closed it.
    QListWidget* OpenChevron()
    {
        ClickAt(bar, bar.ChevronRect().center());
        return qobject_cast<QListWidget*>(QApplication::activePopupWidget());
    }

    // Relies on OnCustomize returning while the dialog is still open, since the active modal
    // widget is dereferenced right after it.
    QWidget& Customize()
    {
        bar.SetAdjustable(true);
        bar.OnCustomize();
        return *QApplication::activeModalWidget();
    }

    // A member that has the window as its parent: it is destroyed before the QWidget base and then
    // leaves the parent's list of children, so it is not deleted twice.
    SampleToolBar bar{route, this};
};

QPoint RowCenter(const QListWidget& list, int row)
{
    return list.visualItemRect(list.item(row)).center();
}

std::vector<std::uint8_t> Bytes(const char* hex)
{
    // fromHex skips characters that are no hex digits, so blanks may separate the groups.
    const QByteArray bytes = QByteArray::fromHex(hex);
    return {bytes.begin(), bytes.end()};
}

}  // namespace

class ToolBarTest : public QObject {
    Q_OBJECT

private slots:
    void ButtonsSendCommandsOrDropDown()
    {
        Window window;
        const QSignalSpy dropDowns(&window.bar, &CToolBarEx::DropDown);
        const QRect back = window.bar.ButtonRect(Back);
        // Back is a split button: its centre sends the command, while a point 3 pixels from its
        // right edge asks for the menu. TextSizeMenu asks for its menu even at the centre. Four
        // clicks therefore give two commands and two signals.
        for (const QPoint point : {back.center(), QPoint(back.right() - 3, 10),
                                   window.bar.ButtonRect(TextSizeMenu).center(), window.bar.ButtonRect(Home).center()})
            ClickAt(window.bar, point);
        QTRY_COMPARE(window.sent, Commands({Back, Home}));
        QCOMPARE(dropDowns.size(), 2);
        // The signal carries the button's rectangle in screen coordinates, so the expected one is
        // shifted by the bar's global origin.
        QCOMPARE(dropDowns[0][1].toRect(), back.translated(window.bar.mapToGlobal(QPoint())));
        QCOMPARE(dropDowns[1][0].value<Command>(), TextSizeMenu);
        QVERIFY(!window.ButtonFor(Home).isChecked());

        window.disabled << Stop;
        window.checked << Home;
        // The changed lists reach the buttons only by way of the route, which is told here that
        // its answers are out of date.
        window.route.Invalidate();
        QTRY_VERIFY(!window.ButtonFor(Stop).isEnabled() && window.ButtonFor(Home).isChecked());
    }

    void ButtonsHaveTipsExactlyWhenTheyHaveNoLabel()
    {
        Window window;
        // Below labels both buttons, so neither has a tip. Right labels Back but not Stop, and
        // None labels neither, so the tips appear in that order.
        for (const auto& [option, backTip, stopTip] : {std::tuple{TextOption::Below, QString(), QString()},
                                                       {TextOption::Right, QString(), CommandTip(Stop)},
                                                       {TextOption::None, CommandTip(Back), CommandTip(Stop)}}) {
            window.bar.SetTextOptions(option);
            QCOMPARE(window.ButtonFor(Back).toolTip(), backTip);
            QCOMPARE(window.ButtonFor(Stop).toolTip(), stopTip);
        }
    }

    void ChevronPopupFollowsTheKeyboard_data()
    {
        using Keys = QList<Qt::Key>;
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<Command>("chosen");
        // The rows are Stop, Refresh, Home and TextSizeMenu, with Refresh disabled. The first Down
        // lands on Stop, and the second passes over Refresh to Home.
        QTest::newRow("skips what is disabled") << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << Home;
        QTest::newRow("up starts at the end") << Keys{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return} << Home;
        // Up goes to the last row, and Down from there returns to the first, Stop.
        QTest::newRow("wraps") << Keys{Qt::Key_Up, Qt::Key_Down, Qt::Key_Return} << Stop;
        // A letter selects no row, so Return closes the popup without a command. None as the
        // expected value means that nothing is sent.
        QTest::newRow("nothing is hot") << Keys{Qt::Key_A, Qt::Key_Return} << None;
        QTest::newRow("escape") << Keys{Qt::Key_Down, Qt::Key_Escape} << None;
        QTest::newRow("alt") << Keys{Qt::Key_Down, Qt::Key_Alt} << None;
    }

    void ChevronPopupFollowsTheKeyboard()
    {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(Command, chosen);
        Window window;
        window.disabled << Refresh;
        window.ClipAfter(Back);
        QCOMPARE(window.OpenChevron()->count(), 4);
        for (const Qt::Key key : keys)
            TypeKey(window, key);
        QVERIFY(!QApplication::activePopupWidget());
        // Gives a command that is still on its way the chance to arrive; otherwise the rows that
        // expect none would pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(window.sent, chosen == None ? Commands() : Commands{chosen});
    }

    void ChevronPopupFollowsTheMouse()
    {
        Window window;
        const QSignalSpy dropDowns(&window.bar, &CToolBarEx::DropDown);
        QVERIFY(window.bar.ChevronRect().isEmpty());
        window.ClipAfter(Stop);
        // Behind Stop the popup holds Refresh, Home and TextSizeMenu. Row 1 sends Home, and row 2
        // announces a menu instead of sending a command.
        for (const int row : {1, 2}) {
            const QListWidget* popup = window.OpenChevron();
            ClickAt(*popup->viewport(), RowCenter(*popup, row));
        }
        QTRY_COMPARE(dropDowns.size(), 1);
        QCOMPARE(window.sent, Commands{Home});

        // A click elsewhere closes the popup and reaches its target.
        QVERIFY(window.OpenChevron());
        const QPoint stop = window.bar.ButtonRect(Stop).center();
        // Press and release are sent apart, so that the state in between can be seen: the one
        // press has closed the popup and also holds Stop down.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, stop);
        QTRY_VERIFY(window.ButtonFor(Stop).isDown() && !QApplication::activePopupWidget());
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, stop);
        QTRY_COMPARE(window.sent, Commands({Home, Stop}));

        // A press on the chevron while its popup is open only closes it.
        QVERIFY(window.OpenChevron());
        QVERIFY(!window.OpenChevron());
        // A popup that is opened again by a late event would appear here and fail the next check.
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
    }

    void AnimatedChevronPopupEndsUpWhole()
    {
        // The setting belongs to the whole application and a failed check returns early, so a
        // guard switches it off again for the tests that follow.
        const auto restore = qScopeGuard([] { QApplication::setEffectEnabled(Qt::UI_General, false); });
        Window window;
        window.ClipAfter(Back);
        // The layout without animation is the measure for both animated runs.
        const QRect rows = window.OpenChevron()->viewport()->geometry();
        TypeKey(window, Qt::Key_Escape);

        QApplication::setEffectEnabled(Qt::UI_General);
        // The first effect stays on in the second round, which thereby also checks that fading
        // wins over sliding.
        for (const Qt::UIEffect effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu}) {
            QApplication::setEffectEnabled(effect);
            window.bar.ShowChevronPopup();
            const auto& popup = dynamic_cast<QListWidget&>(*QApplication::activePopupWidget());
            // Right after opening, fading shows as an opacity below 1 without a mask, and sliding
            // as a mask at full opacity. Both must be gone at the end.
            QCOMPARE(popup.windowOpacity() < 1, effect == Qt::UI_FadeMenu);
            QCOMPARE(popup.mask().isEmpty(), effect == Qt::UI_FadeMenu);
            QTRY_VERIFY(popup.windowOpacity() == 1 && popup.mask().isEmpty());
            QCOMPARE(popup.viewport()->geometry(), rows);
            TypeKey(window, Qt::Key_Escape);
        }
    }

    void EveryOneOfAThousandButtonsIsReachable()
    {
        Window window;
        std::vector<TBBUTTONEX> table;
        for (int index = 0; index < 1000; ++index)
            table.push_back({0, CommandAt(LinkBarButtonFirst, index)});
        window.bar.SetButtons(table, TextOption::None);
        // The bar has widgets for only a small part of the thousand entries; the rest must be
        // reached through the popup.
        QVERIFY(window.bar.findChildren<QAbstractButton*>().size() < 50);

        const QRect screen = window.screen()->availableGeometry();
        // In the lower right corner there is no room below the bar, so the popup has to open above
        // the window and still fit on the screen.
        window.move(screen.right() - window.width(), screen.bottom() - window.height());
        const QListWidget* popup = window.OpenChevron();
        QVERIFY(screen.contains(popup->geometry()));
        QVERIFY(popup->geometry().bottom() < window.geometry().top());
        // Up selects the last row and so scrolls it into view; without that its rectangle would
        // lie outside the viewport and the click would miss.
        TypeKey(window, Qt::Key_Up);
        ClickAt(*popup->viewport(), RowCenter(*popup, popup->count() - 1));
        QTRY_COMPARE(window.sent, Commands{LinkBarButtonLast});
    }

    void CustomizingAppliesAtOnceAndResetUndoesIt()
    {
        Window window;
        const QWidget& dialog = window.Customize();
        const auto& available = ControlOf<QListWidget>(dialog, "追加できるボタン:");
        const auto& onBar = ControlOf<QListWidget>(dialog, "現在のボタン:");
        auto& text = ControlOf<QComboBox>(dialog, "テキスト:");
        auto& icons = ControlOf<QComboBox>(dialog, "アイコン:");
        QCOMPARE(available.count(), 2);
        // At first the row for the end of the bar is selected, and that one cannot be removed.
        QVERIFY(!ButtonOf(dialog, "← 削除").isEnabled());

        DoubleClickAt(*available.viewport(), RowCenter(available, 1));
        QTRY_COMPARE(window.bar.ShownButtons().back(), Print);
        ClickAt(*onBar.viewport(), RowCenter(onBar, 1));
        // Stop is removed, and the gap that follows it slides into row 1 and stays selected. Two
        // steps down give Back, Refresh, Home, None, TextSizeMenu, Print.
        for (const char* button : {"← 削除", "下へ", "下へ"})
            ClickButton(dialog, button);
        // Row 1 is now Refresh, and one step up makes it the first, where the button for moving up
        // has to go grey.
        ClickAt(*onBar.viewport(), RowCenter(onBar, 1));
        ClickButton(dialog, "上へ");
        QVERIFY(!ButtonOf(dialog, "上へ").isEnabled());
        // Inserts a gap in front of the selected Refresh, which explains the leading None in the
        // expected order.
        ClickButton(dialog, "追加 →");
        QCOMPARE(window.bar.ShownButtons(), Commands({None, Refresh, Back, Home, None, TextSizeMenu, Print}));
        QCOMPARE(available.item(1)->text(), CommandTip(Stop));

        QTest::keyClick(&text, Qt::Key_Down);
        QTest::keyClick(&icons, Qt::Key_Up);
        QCOMPARE(window.bar.GetTextOptions(), TextOption::None);
        QCOMPARE(window.bar.ImageSize(), QSize(16, 16));
        // The row height follows the icon size: 22 with icons of 16 pixels, and 30 again once the
        // reset brings back the large ones.
        QCOMPARE(onBar.sizeHintForRow(0), 22);

        ClickButton(dialog, "リセット");
        QCOMPARE(window.bar.ShownButtons(), kInitialButtons);
        QCOMPARE(text.currentText(), "テキストを右側に表示");
        QCOMPARE(icons.currentText(), "大きいアイコン");
        QCOMPARE(onBar.sizeHintForRow(0), 30);
    }

    void CustomizeListsStandOnTheButtonFace()
    {
        Window window;
        const QWidget& dialog = window.Customize();
        const auto& onBar = ControlOf<QListWidget>(dialog, "現在のボタン:");
        const QImage shown = onBar.viewport()->grab().toImage();
        const QPalette& palette = onBar.palette();
        const auto colorAt = [&](int row, int x) {
            return shown.pixelColor(x, onBar.visualItemRect(onBar.item(row)).center().y());
        };
        // A column taken to be free of text and of the arrow, which is looked for in the last 20
        // pixels or so, so that only the background is sampled.
        const int textRight = onBar.viewport()->width() - 30;

        // The last row, which stands for the end of the bar, is selected.
        QCOMPARE(colorAt(onBar.count() - 1, textRight), palette.color(QPalette::Highlight));
        QCOMPARE(colorAt(1, textRight), palette.color(QPalette::Button));
        // Five pixels above the lower edge there is no row, so this is the bare background of the
        // list.
        QCOMPARE(shown.pixelColor(textRight, shown.height() - 5), palette.color(QPalette::Button));

        // A button with a menu has an arrow at the end of its row that points to the right: taller than it is wide.
        const QRect row = onBar.visualItemRect(onBar.item(0));
        const QColor back = shown.pixelColor(row.right() - 25, row.center().y());
        // Starts as a null rectangle, and uniting that with a pixel gives the pixel, so it grows
        // to the bounds of whatever differs from the background. If nothing differs it stays 0 x 0
        // and the check fails.
        QRect arrow;
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = row.right() - 20; x <= row.right(); ++x) {
                if (shown.pixelColor(x, y) != back)
                    arrow |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(arrow.height() > arrow.width(), qPrintable(QString("%1 x %2").arg(arrow.width()).arg(arrow.height())));
    }

    void StateIsStoredAndRestored()
    {
        platform::Registry registry;
        Window window;
        window.bar.SetTextOptions(TextOption::None);
        window.bar.SetIconOptions(IconOption::Small);
        window.bar.SetShownButtons({Home, None, Back});
        window.bar.SaveState(registry, "Bar");
        // Compared byte by byte, so that the stored format cannot change unnoticed. After eight
        // bytes each entry takes four, lowest byte first: 33800000 is Home, 8033 in hex, ffffffff
        // is None, and 30800000 is Back.
        QCOMPARE(registry.ReadBinary(platform::UserKey(u"Software\\Ambervale\\Quillmere\\Bar"), kValueName),
                 Bytes("02000000 00000000 33800000 ffffffff 30800000"));

        Window next;
        next.bar.RestoreState(registry, "Bar");
        // Stop is on neither bar, and both must give the same answer for it. Equal rectangles also
        // show that text and icon options came back, since these set the sizes.
        for (const Command command : {Home, Back, Stop})
            QCOMPARE(next.bar.ButtonRect(command), window.bar.ButtonRect(command));
    }

    void DamagedStateChangesNothing()
    {
        platform::Registry registry;
        Window window;
        const QSize size = window.bar.sizeHint();
        // In order: an empty value, a lone first word, an entry cut after two bytes, a first word
        // of 3, a second word of ffffffff, an entry that is no known command, and 100,000 zero
        // bytes. A value is refused as a whole, even where its beginning could be read.
        for (const auto& value :
             {Bytes(""), Bytes("02000000"), Bytes("02000000 00000000 3380"), Bytes("03000000 00000000"),
              Bytes("02000000 ffffffff"), Bytes("02000000 00000000 12345678"), std::vector<std::uint8_t>(100'000)}) {
            registry.WriteBinary(SectionRegistryKey("Damaged"), kValueName, value);
            window.bar.RestoreState(registry, "Damaged");
            QCOMPARE(window.bar.ShownButtons(), kInitialButtons);
            QCOMPARE(window.bar.sizeHint(), size);
        }
    }

    void SkinFileIsUsedOnlyWhereItCanBeRead()
    {
        // The skin folder is made relative to the current folder, so the test needs a folder of
        // its own.
        IN_OWN_PROCESS({.inEmptyFolder = true});
        QVERIFY(QDir().mkpath("skin/default"));
        // The strip is 576 pixels wide and green throughout, so the middle of the button is green
        // whichever part of it is cut out for Stop.
        QImage green(16 * 36, 16, QImage::Format_RGB32);
        green.fill(Qt::green);
        QVERIFY(green.save(DefaultSkinFiles(ToolStrip::Navigation, ToolSize::Small)[0]));
        QFile damaged(DefaultSkinFiles(ToolStrip::Navigation, ToolSize::Large)[0]);
        // The file object stays open, so the bytes must be flushed before the bar reads the file.
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("BM cut short") && damaged.flush());

        Window window;
        const auto middle = [&] {
            const QImage picture = window.ButtonFor(Stop).grab().toImage();
            return picture.pixelColor(picture.rect().center());
        };
        // Large icons are in use at first, and their file is damaged. The button must then show
        // some other picture: neither the green of the small strip nor plain background.
        QVERIFY(middle() != Qt::green && middle() != window.palette().window().color());
        window.bar.SetIconOptions(IconOption::Small);
        QCOMPARE(middle(), Qt::green);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ToolBarTest)
#include "tool_bar_test.moc"
