/*
 * Drives the options sheet through its controls and checks what reaches the settings and the
 * profile behind them. An Options object keeps a profile in a temporary folder together with the
 * settings loaded from it. Its Open() builds a new sheet on those settings, Press() clicks a sheet
 * button and then saves, and Stored() reads a key back from the profile. A change therefore
 * travels from the control to the settings when the sheet is applied, and from there to the
 * profile in Press(), so a stored value is worth checking after Press() and not before. The
 * settings outlive the sheets, which lets a test reopen a page and see its own earlier changes.
 */
#include "app/integration/rules/browser_registrar.h"
#include "app/options/command_combo_box.h"
#include "app/options/options_sheet.h"
#include "base/ini_profile.h"
#include "browser/tabs/tab_style.h"
#include "kit/menu_bar.h"
#include "kit/number_edit.h"
#include "res/main_menu.h"
#include "store/link_tree.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/form_input.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/widgets/window_input.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// The profile section that Stored() and the constructor use. The gesture settings checked further
// down have a section of their own.
const QString kProperty = "Property";
// The entry in a command box that stands for no command itself but opens a chooser for the
// commands of the menu.
const QString kOther = "その他のコマンドを選択...";

// The settings of a profile, and sheets that edit them.
struct Options {
    // The values go into the profile before the settings are loaded, so a test can start from
    // numbers that the pages would not produce themselves, such as a tab limit of 5000.
    explicit Options(const QMap<QString, qint32>& properties = {})
    {
        for (const auto [key, value] : properties.asKeyValueRange())
            profile.WriteInt(kProperty, key, value);
        settings.Load(profile, DesktopLook());
        menuBar.SetMenu(&menu);
    }

    // Shows a new sheet and turns to the page.
    QWidget& Open(const QString& caption)
    {
        // Replaces and destroys the sheet of an earlier call, so references to its pages and
        // controls must not be used after the next Open().
        sheet = std::make_unique<OptionsSheet>(OptionsContext{settings, history, menuBar, registrar});
        sheet->show();
        return TurnToPage(*sheet, caption);
    }

    // Presses one of the sheet's buttons and saves the settings, as the document does afterwards.
    void Press(const QString& button = "OK")
    {
        // Saves whichever button was pressed, Cancel and a refused OK included. What Stored() then
        // returns is what the settings hold, not what the controls of the sheet show.
        ClickButton(*sheet, button);
        settings.Save(profile);
    }

    // The fallback is a number that no test expects, so a key that was not written cannot pass for
    // a stored value.
    qint32 Stored(const QString& key) const { return profile.GetInt(kProperty, key, -12345); }
    bool CanApply() const { return ButtonOf(*sheet, "適用").isEnabled(); }

    // The order of the members matters, as they are built from top to bottom and destroyed in
    // reverse. The profile needs the folder, the route the commands and the menu the route. The
    // sheet comes last so that it goes first, while the settings, history, menu bar and registrar
    // it was given still exist.
    QTemporaryDir folder;
    IniProfile profile{folder.filePath("quillmere.ini")};
    CPropertyStore settings;
    LinkTreeSnapshot history;
    CommandMap commands;
    CommandRoute route{commands};
    CommandMenu menu{MainMenuTable(), route};
    CMenuBar menuBar;
    platform::Registry registry;
    CBrowserRegistrar registrar{registry, {u"/opt/quillmere", [] { return std::string("icon"); }}};
    std::unique_ptr<OptionsSheet> sheet;
};

// The row is scrolled into view first, since the click goes to a position in the viewport and a
// row outside it could not be hit.
void ClickRow(QAbstractItemView& list, int row)
{
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
}

// The columns of a row are joined by "=".
QStringList Rows(const QAbstractItemView& list)
{
    // A gesture bound to a command reads "←=更新", for instance, while a list with one column gives
    // the bare texts.
    QStringList rows;
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.model()->columnCount(); ++column)
            cells << list.model()->index(row, column).data().toString();
        rows << cells.join('=');
    }
    return rows;
}

// Makes a step for ModalOperator. The strings are captured by value because the step runs later,
// when the chooser opens. With an empty entry no row is clicked, and OK is pressed with nothing
// chosen.
ModalOperator::Step ChooseCommand(const QString& category, const QString& entry)
{
    return [=](QWidget& chooser) {
        EnterValue(chooser, "メニューカテゴリ", category);
        auto& list = ControlOf<QListWidget>(chooser, "コマンド");
        if (!entry.isEmpty())
            ClickRow(list, int(Rows(list).indexOf(entry)));
        ClickButton(chooser, "OK");
    };
}

}  // namespace

class OptionsSheetTest : public QObject {
    Q_OBJECT

private slots:
    void everyPageFitsTheSheetAndChangesNothingByItself()
    {
        Options options;
        options.settings.SetGesture("26", Command::Home);
        // A gesture and a startup address give the pages with lists something to write back.
        // Saving first puts the settings into the file, so that any later difference comes from
        // the sheet.
        options.settings.AddStartupURL("http://a.test/");
        options.settings.Save(options.profile);
        // The profile has to be flushed before the file is read. A failure on the way gives empty
        // contents, which the check on the first reading rejects.
        const auto content = [&] {
            QFile file(options.folder.filePath("quillmere.ini"));
            return options.profile.Flush() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = content();
        QVERIFY(!before.isEmpty());

        options.Open("タブ初期値");
        QCOMPARE(
            options.sheet->PageCaptions().join(' '),
            "タブ初期値 タブ操作 タブ追加 タブ表示 ブラウザ操作 ソート メニュー タイトル抑止 URL抑止 スタートアップ "
            "お気に入り マウスジェスチャ その他");
        const QSize size = options.sheet->size();
        QVERIFY(size.width() <= 1000 && size.height() <= 700);
        for (const QString& caption : options.sheet->PageCaptions()) {
            const auto& page = TurnToPage(*options.sheet, caption);
            QCoreApplication::processEvents();
            // A page smaller than its minimum would grow when expanded to it, and the comparison
            // would fail.
            QVERIFY2(page.size().expandedTo(page.minimumSizeHint()) == page.size(), qPrintable(caption));
            // The one page that counts as changed from the moment it is shown.
            QVERIFY2(page.IsModified() == (caption == "タブ表示"), qPrintable(caption));
        }
        // Turning the pages must not resize the sheet, whichever page is the largest.
        QCOMPARE(options.sheet->size(), size);
        QVERIFY(options.CanApply());
        options.Press();
        // Every page has been opened by now, so OK makes them all write themselves back. Equal
        // bytes mean that none of them alters a value it merely displayed.
        QCOMPARE(content(), before);
    }

    void theKeyboardGoesFromTheCaptionsStraightIntoThePage()
    {
        Options options;
        options.Open("タブ初期値");
        QVERIFY(QTest::qWaitForWindowActive(options.sheet.get()));
        // The focus starts on the captions, so two steps down from the first lead to the page with
        // index 2.
        for (int row = 0; row < 2; ++row)
            TypeKey(*options.sheet, Qt::Key_Down);
        QTRY_COMPARE(options.sheet->ActiveIndex(), 2);
        // Tab moves to the first control of the page, Space flips it and Return confirms the
        // sheet. The flipped box is the one for favorites opened from the tree, which starts out
        // checked.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return})
            TypeKey(*options.sheet, key);
        QVERIFY(!options.sheet->isVisible());
        QVERIFY(!options.settings.TestGeneral(General::NewTabFromTree));
    }

    void aCheckBoxShowsAndFlipsItsBitAlone()
    {
        const char* const ambient = "DefaultAmbientProperty";
        const char* const tab = "TabProperty";
        const char* const general = "GeneralProperty";
        // The page belongs to each case because labels repeat: "リスト登録時にタブを閉じる" stands for 0x20000
        // on one page and for 0x80000 on another.
        const struct {
            const char *page, *label, *key;
            quint32 bit;
        } cases[] = {
            {"タブ初期値", "画像のダウンロード", ambient, 0x10},
            {"タブ初期値", "サウンドの再生", ambient, 0x40},
            {"タブ初期値", "ビデオの再生", ambient, 0x20},
            {"タブ初期値", "スクリプトの実行を禁止", ambient, 0x80},
            {"タブ初期値", "JAVAの実行を禁止", ambient, 0x100},
            {"タブ初期値", "ActiveXのダウンロードを禁止", ambient, 0x400},
            {"タブ初期値", "ActiveXの実行を禁止", ambient, 0x200},
            {"タブ初期値", "ダイアログボックスを表示しない", ambient, 0x40000000},
            {"タブ初期値", "タブロック", tab, 0x1},
            {"タブ初期値", "シフトロック", tab, 0x100000},
            {"タブ初期値", "設定を次タブへ引き継ぐ", tab, 0x200000},
            {"タブ操作", "ホイールでの切り替えを無効にする", tab, 0x4},
            {"タブ追加", "ツリービューのお気に入りをクリック時", general, 0x10},
            {"タブ追加", "リストビューのお気に入りをクリック時", general, 0x20},
            {"タブ追加", "メニューのお気に入りをクリック時", general, 0x40},
            {"タブ追加", "最近閉じたタブをクリック時", general, 0x100},
            {"タブ追加", "アドレスバーでアドレスを入力時", general, 0x80},
            {"タブ追加", "検索バーで検索時", general, 0x200},
            {"タブ追加", "リンクバーをクリック時", general, 0x400},
            {"タブ表示", "タブを複数行表示する", tab, 0x4000},
            {"タブ表示", "タブ幅を固定にする", tab, 0x8000},
            {"タブ表示", "タブタイトルの表示文字数を制限", tab, 0x2},
            {"タイトル抑止", "タイトル抑止を有効にする", general, 0x10000},
            {"タイトル抑止", "リスト登録時にタブを閉じる", general, 0x20000},
            {"URL抑止", "URLによるポップアップ抑止を有効にする", general, 0x40000},
            {"URL抑止", "リスト登録時にタブを閉じる", general, 0x80000},
            {"スタートアップ", "前回終了時のタブを復元する", general, 0x400000},
            {"スタートアップ", "スタートアップURLを有効にする。", general, 0x200000},
            {"お気に入り", "お気に入りへの変更を定期的に保存する", general, 0x40000000},
            {"マウスジェスチャ", "マウスジェスチャを有効にする", general, 0x80000000},
            {"その他", "他のブラウザのURLも取得する(IE,NNのみ)", general, 0x1000},
            {"その他", "リストビューに「上へ」マークを表示しない", general, 0x2000},
            {"その他", "ツリーを閉じたら子も全て閉じる", general, 0x4000},
            {"その他", "二重起動を許可する", general, 0x2000000},
            {"その他", "フレームをIE風にする（要再起動）", general, 0x8000000},
            {"その他", "ターゲット名を解決しない", general, 0x20000000},
            {"その他", "UserAgentを偽装する（要再起動）", general, 0x10000000},
            {"その他", "起動時に通常使うブラウザにするかどうか確認しない", general, 0x4000000},
        };
        Options options;
        // Without this the keys would be missing from the profile, and the first reading would get
        // the fallback of Stored() instead of real flags.
        options.settings.Save(options.profile);
        for (const auto& [caption, label, key, bit] : cases) {
            // Twice, so that the bit is both set and cleared, whatever it was at first, and the
            // next case finds the flags as they were.
            for (int time = 0; time < 2; ++time) {
                const quint32 before = options.Stored(key);
                QWidget& page = options.Open(caption);
                // The box mirrors the bit as it is, also where the label speaks of forbidding or
                // disabling something.
                QVERIFY2(ButtonOf(page, label).isChecked() == bool(before & bit), label);
                ClickButton(page, label);
                QVERIFY2(options.CanApply(), label);
                options.Press();
                // Comparing with the whole earlier value, one bit flipped, shows that the other
                // bits survived. The cast is needed for 0x80000000, which reads as a negative
                // number in the signed return type.
                QVERIFY2(quint32(options.Stored(key)) == (before ^ bit), label);
            }
        }
    }

    void aListOrNumberIsStoredInItsKey()
    {
        // "TabProperty" starts as 0x8122, and each case goes on from the one before.
        const struct {
            const char *page, *label, *entered, *key;
            // Choices that share a key replace each other's bits. The place of a new tab goes from
            // 0x100 to 0x200, 0x800 and 0x400. The tab shown after closing adds 0x1000 or 0x2000,
            // and neither bit for the left one, which leads back to 0x8422. What the add button
            // opens then sets 0x10000 or 0x20000.
            qint32 stored;
        } cases[] = {
            {"タブ操作", "右クリック", "シフトロック", "TabRightClick", 5},
            {"タブ操作", "ダブルクリック", "シフトロック", "TabDoubleClick", 4},
            {"タブ操作", "ホイールクリック", "タイトル抑止に追加", "TabWheelClick", 12},
            {"タブ操作", "Shift+左クリック", "なにもしない", "TabShiftClick", 0},
            {"タブ操作", "Shift+ホイールクリック", "ブラウザを更新", "TabShiftWheelClick", 3},
            {"タブ操作", "左ボタン+ホイールクリック", "戻る", "TabLeftWheelClick", 8},
            {"タブ操作", "左ボタン+右ボタン", "スタートアップURLに追加", "TabLeftRightClick", 10},
            {"タブ追加", "新しいタブが追加される位置", "アクティブタブの右側", "TabProperty", 0x8222},
            {"タブ追加", "新しいタブが追加される位置", "アクティブタブの左側", "TabProperty", 0x8822},
            {"タブ追加", "新しいタブが追加される位置", "タブの先頭", "TabProperty", 0x8422},
            {"タブ追加", "タブ削除後アクティブになるタブ", "右側のタブ", "TabProperty", 0x9422},
            {"タブ追加", "タブ削除後アクティブになるタブ", "前回見ていたタブ", "TabProperty", 0xA422},
            {"タブ追加", "タブ削除後アクティブになるタブ", "左側のタブ", "TabProperty", 0x8422},
            {"タブ追加", "「タブを追加」ボタンで追加時", "空白ページを開く", "TabProperty", 0x18422},
            {"タブ追加", "「タブを追加」ボタンで追加時", "現在のページのコピーを開く", "TabProperty", 0x28422},
            {"タブ表示", "同時に開けるタブの最大数", "0", "MaxTabNum", 1},
            {"タブ表示", "同時に開けるタブの最大数", "5000", "MaxTabNum", 999},
            {"ブラウザ操作", "ダブルクリック", "現在のタブを削除", "BrowserDoubleClick", 32824},
            {"ブラウザ操作", "ホイールクリック", "右側を閉じる", "BrowserWheelClick", 32926},
            {"ブラウザ操作", "Ctrl+右クリック", "戻る", "BrowserCtrlRClick", 32816},
            {"ブラウザ操作", "Ctrl+ホイールクリック", "進む", "BrowserCtrlWClick", 32815},
            {"ブラウザ操作", "Shift+右クリック", "更新", "BrowserShiftRClick", 32818},
            {"ブラウザ操作", "Shift+ホイールクリック", "全て中止", "BrowserShiftWClick", 32862},
            {"ブラウザ操作", "Alt+右クリック", "タブロック", "BrowserAltRClick", 32854},
            {"ブラウザ操作", "Alt+ホイールクリック", "URL取得", "BrowserAltWClick", 32792},
            {"ブラウザ操作", "左ボタン+ホイールクリック", "上のディレクトリに移動", "BrowserLeftWClick", 32896},
            {"ブラウザ操作", "左ボタン+右ボタン", "クリップボードの文字列を開く", "BrowserLeftRClick", 32912},
            {"ブラウザ操作", "左ボタン+右ボタン", "なし（デフォルト動作）", "BrowserLeftRClick", 0},
            {"メニュー", "「最近閉じたタブ」の表示数", "0", "RecentCloseHistoryCount", 0},
            {"メニュー", "「最近閉じたタブ」の表示数", "4000000000", "RecentCloseHistoryCount", 16},
            {"メニュー", "「最近閉じたタブ」の表示文字数", "5", "RecentCloseHistoryStrCount", 20},
            {"メニュー", "「最近閉じたタブ」の表示文字数", "256", "RecentCloseHistoryStrCount", 255},
            {"お気に入り", "履歴保存日数", "-3", "HistoryPreservationDays", -3},
            {"お気に入り", "一日の履歴保存最大件数", "0", "HistoryMaxCount", 0},
        };
        Options options;
        for (const auto& [caption, label, entered, key, stored] : cases) {
            // Numbers out of range are not refused here but brought to the nearest limit: 0 tabs
            // become 1, 5000 become 999, and 256 characters become 255. The entry 4000000000 does
            // not fit a signed 32-bit number and still has to end at the upper limit of 16.
            // Negative days are kept as entered.
            EnterValue(options.Open(caption), label, entered);
            QVERIFY2(options.CanApply(), label);
            options.Press();
            QVERIFY2(options.Stored(key) == stored, label);
            // A reopened list has to show the chosen entry again. Number fields are passed over,
            // since a number brought to its limit differs from what was typed.
            if (const auto* box = qobject_cast<QComboBox*>(&BuddyOf(options.Open(caption), label)))
                QCOMPARE(box->currentText(), entered);
        }
    }

    void onlyOpenedPagesWriteAndCancelKeepsWhatWasApplied()
    {
        // A strip at the right, no place for new tabs, and values that their pages would set right.
        Options options({{"TabProperty", 0x40}, {"MaxTabNum", 5000}, {"DefaultAmbientProperty", 0x1011}});
        // None of the bits for a place is set in 0x40, so the box has no entry to select. It must
        // then leave the flags alone on OK instead of writing a default.
        QCOMPARE(ControlOf<QComboBox>(options.Open("タブ追加"), "新しいタブが追加される位置").currentIndex(), -1);
        options.Press();
        // The sheet starts on its first page, so that page counts as opened too and writes its
        // flags. Of 0x1011 just 0x10 remains, the one bit among them that has a box on the page.
        QCOMPARE(options.Stored("DefaultAmbientProperty"), 0x10);
        QCOMPARE(options.Stored("TabProperty"), 0x40);
        // The page that holds this limit was not opened, so the excessive number stays untouched
        // until the next step.
        QCOMPARE(options.Stored("MaxTabNum"), 5000);

        // Unchanged, an opened page still writes itself back, as its controls set it right; this one may be applied
        // at once.
        options.Open("タブ表示");
        QVERIFY(options.CanApply());
        options.Press();
        QCOMPARE(options.Stored("TabProperty"), 0x20);
        QCOMPARE(options.Stored("MaxTabNum"), 999);

        QWidget& page = options.Open("タブ表示");
        ClickButton(page, "タブを上側に表示");
        options.Press("適用");
        // Applying keeps the sheet open and leaves nothing to apply, even on this page that may be
        // applied from the start.
        QVERIFY(options.sheet->isVisible() && !options.CanApply());
        // This click comes after the first one was applied. Cancel drops it alone, so the stored
        // value is still the 0x10 of the strip at the top.
        ClickButton(page, "タブを上側に表示");
        options.Press("キャンセル");
        QCOMPARE(options.Stored("TabProperty"), 0x10);
    }

    // A text that is no number in the field's terms brings up a message, and OK then neither
    // closes the sheet nor loses the place. The wording depends on the field: one takes any
    // integer, another no negative ones, and the mouse sensitivity has a range.
    void aRefusedNumberKeepsTheSheetOpen()
    {
        const struct {
            const char *page, *label, *entered, *message;
        } cases[] = {
            {"お気に入り", "履歴保存日数", "x", "整数を入力してください。"},
            {"メニュー", "「最近閉じたタブ」の表示数", "-1", "正の整数を入力してください。"},
            {"マウスジェスチャ", "マウス感度", "", "正の整数を入力してください。"},
            {"マウスジェスチャ", "マウス感度", "21", "2 から 20 までの整数を入力してください。"},
        };
        Options options;
        for (const auto& [caption, label, entered, message] : cases) {
            EnterValue(options.Open(caption), label, entered);
            QString text;
            const ModalOperator user({AnswerMessage("OK", &text)});
            options.Press();
            QCOMPARE(text, message);
            QVERIFY(options.sheet->isVisible());
        }
        // The sheet refused with 21 is still open and is corrected in place. The upper limit of 20
        // itself is accepted.
        EnterValue(*options.sheet, "マウス感度", "20");
        options.Press();
        QCOMPARE(options.profile.GetInt("Mouse Gesture", "MouseGestureSence", 0), 20);
    }

    // The page has two sets of buttons with the same captions. The last argument of ClickButton()
    // tells them apart: 0 is the active tab's look and 1 that of the other tabs.
    void tabViewPageEditsBothLooksAndItsLimits()
    {
        Options options;
        QWidget& page = options.Open("タブ表示");
        const QList<NumberEdit*> numbers = page.findChildren<NumberEdit*>();
        // Both numbers lie below their limits, so they are stored as 30 and 1.
        ReplaceText(*numbers[0], "10");
        ReplaceText(*numbers[1], "0");
        ClickButton(page, "タブタイトルの表示文字数を制限");
        // Switching the limit off disables its number, but the number is still stored, as the
        // check on "TabPropertyLimitCount" shows.
        QVERIFY(!numbers[1]->isEnabled());

        ClickButton(page, "システム設定にする", 0);
        ClickButton(page, "リセット", 1);
        const ModalOperator user({
            [](QWidget& dialog) {
                // The cast to a reference throws if another kind of dialog has opened, so the
                // three steps also check that each button leads to its own dialog.
                dynamic_cast<QColorDialog&>(dialog).setCurrentColor(QColor(1, 2, 3));
                ClickButton(dialog, "OK");
            },
            [](QWidget& dialog) { ClickButton(dialog, "キャンセル"); },
            [](QWidget& dialog) {
                dynamic_cast<QFontDialog&>(dialog).setCurrentFont(QFont(dialog.font().family(), 24));
                ClickButton(dialog, "OK");
            },
        });
        ClickButton(page, "背景色...", 1);
        ClickButton(page, "文字色...", 1);
        ClickButton(page, "フォント...", 0);
        QVERIFY(user.IsDone());
        options.Press();

        QCOMPARE(options.Stored("TabPropertyFixedWidth"), 30);
        QCOMPARE(options.Stored("TabPropertyLimitCount"), 1);
        QCOMPARE(options.Stored("ActiveTabTextColor"), 0x900000);
        QCOMPARE(ColorValue(options.Stored("ActiveTabBackColor")), DesktopLook().buttonFace);
        // The height is stored as a negative number. A font of 24 points has at least 24 pixels at
        // 72 dots per inch and more on denser screens, hence a bound and not an exact value.
        QVERIFY(options.Stored("ActiveTabFontHeight") <= -24);
        // The colour dialog for this text was cancelled, so the colour is still the one that the
        // reset button gave.
        QCOMPARE(options.Stored("UnActiveTabTextColor"), 0x777777);
        // Red is in the lowest byte, so the colour (1, 2, 3) is stored as 0x030201.
        QCOMPARE(options.Stored("UnActiveTabBackColor"), 0x030201);
        QCOMPARE(options.Stored("UnActiveTabFontWeight"), 600);
    }

    void fontDialogStartsFromTheTabsFont()
    {
        Options options;
        const FontSetting before = options.settings.activeTabFont;
        // The dialog is confirmed without a change. Weight and height have to survive the way into
        // the dialog's font and back, which they do only if it opened with the tab's own font.
        const ModalOperator user({[](QWidget& dialog) { ClickButton(dialog, "OK"); }});
        ClickButton(options.Open("タブ表示"), "フォント...");
        options.Press();
        QCOMPARE(options.settings.activeTabFont.weight, 700);
        QCOMPARE(options.settings.activeTabFont.height, before.height);
    }

    void sortPageRemembersTheColumnWhileSortingIsOff()
    {
        // The sign of "SortType" says whether sorting is on and its size names the column, so -2
        // means that column 2 is remembered while sorting is off. Putting folders first takes both
        // bits of 0x1800000, putting links first just 0x1000000, and no preference neither.
        Options options({{"SortType", -2}, {"GeneralProperty", 0x1800000}});
        QWidget& page = options.Open("ソート");
        auto& column = *page.findChild<QComboBox*>();
        QVERIFY(!column.isEnabled() && column.currentText() == "コメント");
        QVERIFY(ButtonOf(page, "フォルダを優先してソート").isChecked());

        ClickButtons(page, {"起動時に並び替えをしない", "リンクを優先してソート"});
        QVERIFY(column.isEnabled());
        options.Press("適用");
        QCOMPARE(options.Stored("SortType"), 2);
        QCOMPARE(options.Stored("GeneralProperty"), 0x1000000);

        // The column is chosen while its box is enabled, and sorting is switched off afterwards.
        // The choice must be kept as -4 and not be lost with the switch.
        ChooseEntry(column, "使用頻度");
        ClickButtons(page, {"起動時に並び替えをしない", "特に指定しない"});
        options.Press();
        QCOMPARE(options.Stored("SortType"), -4);
        QCOMPARE(options.Stored("GeneralProperty"), 0);

        // Zero has no sign to carry the switch, so an unchanged page has to give back exactly 0.
        options.settings.sortType = 0;
        options.Open("ソート");
        options.Press();
        QCOMPARE(options.Stored("SortType"), 0);
    }

    void favoritesPageBrowsesForTheFile()
    {
        Options options;
        QFile file(options.folder.filePath("links.kbm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QWidget& page = options.Open("お気に入り");
        const auto& path = *page.findChild<QLineEdit*>();
        QVERIFY(!path.isEnabled());

        // The second browsing is cancelled, which must not wipe out the file found by the first.
        const ModalOperator user({ChooseFile(file.fileName()), ChooseFile({})});
        // Browsing works before the option for a given file is chosen; the path itself can be
        // edited only from then on.
        ClickButtons(page, {"参照", "参照", "ファイルを指定"});
        QVERIFY(path.isEnabled());
        options.Press();
        QCOMPARE(options.Stored("OpenMode"), 2);
        QCOMPARE(options.profile.GetString(kProperty, "OpenFile"), QDir::toNativeSeparators(file.fileName()));
    }

    void generalPageSetsTheUserAgentAndTheDefaultBrowser()
    {
        const QString defaultBrowser = "Quillmereを通常使うブラウザにする";
        Options options;
        QWidget& page = options.Open("その他");
        auto& agent = *page.findChild<QLineEdit*>();
        QVERIFY(!agent.isEnabled());
        // The box for the user agent has to be checked before anything is typed, as the field is
        // disabled until then.
        ClickButtons(page, {"UserAgentを偽装する（要再起動）", defaultBrowser});
        QTest::keyClicks(&agent, "Agent/1");
        options.Press();
        QCOMPARE(options.profile.GetString(kProperty, "UserAgent"), "Agent/1");
        QVERIFY(options.registrar.IsDefaultBrowser());

        // The box now reflects the registration made above, so a second click asks for its
        // removal. Both changes take effect with OK.
        ClickButton(options.Open("その他"), defaultBrowser);
        options.Press();
        QVERIFY(!options.registrar.IsDefaultBrowser());
    }

    void chooserListsTheMenuAsItIsNow()
    {
        Options options;
        // The filler is set after the menu was built and before the chooser opens, so its entries
        // appear only if the chooser reads the menu at that moment.
        options.menu.SubmenuAt(int(MainMenu::Favorites))->SetFiller([](CommandMenu& favorites) {
            favorites.AddCommand(Command::FavoriteFirst, "a link");
            favorites.AddSubmenu("outer(&O)", [](CommandMenu& outer) {
                outer.AddSubmenu("inner(&I)", [](CommandMenu& inner) { inner.AddCommand(Command::Stop, "stop\tEsc"); });
            });
        });
        const ModalOperator user({[](QWidget& chooser) {
            const auto& list = ControlOf<QListWidget>(chooser, "コマンド");
            QCOMPARE(Rows(list).value(0), "新規タブ作成");
            EnterValue(chooser, "メニューカテゴリ", "お気に入り");
            // The favorite "a link" is left out, while a command two submenus down is listed. It
            // is prefixed with the nearest submenu alone, and the mnemonic "(&I)" is stripped from
            // that name.
            QCOMPARE(Rows(list), QStringList({"お気に入りに追加", "お気に入りファイルを開く", "お気に入りの整理",
                                              "inner - stop\tEsc"}));
            ClickButton(chooser, "ｷｬﾝｾﾙ");
        }});
        EnterValue(options.Open("ブラウザ操作"), "ダブルクリック", kOther);
        QVERIFY(user.IsDone());
        options.Press();
        // After cancelling, the box is left on the entry that opens the chooser. That is stored as
        // -1, unlike the 0 of the entry for no command.
        QCOMPARE(options.Stored("BrowserDoubleClick"), -1);
    }

    void commandBoxTakesOnOtherCommandsOnce()
    {
        // The first number is a command outside the box's usual entries and gets an entry of its
        // own. The second is no known command, so its box shows that none is set.
        Options options({{"BrowserDoubleClick", 32819}, {"BrowserWheelClick", 12345}});
        QWidget& page = options.Open("ブラウザ操作");
        QCOMPARE(ControlOf<QComboBox>(page, "ホイールクリック").currentText(), "なし（デフォルト動作）");
        auto& box = ControlOf<CCommandComboBox>(page, "ダブルクリック");
        // The usual entries end with the one for other commands at index 20, which puts the
        // command from the profile at 21.
        QCOMPARE(box.currentIndex(), 21);
        QCOMPARE(box.itemText(20), kOther);

        const auto largest = ChooseCommand("表示", "文字のサイズ - 最大");
        const ModalOperator user({largest, ChooseCommand("表示", {}), largest});
        // The chooser runs three times: it picks a command, confirms without picking one, and
        // picks the first command again.
        for (const Command expected : {Command::TextLargest, Command::None, Command::TextLargest}) {
            ChooseEntry(box, kOther);
            QCOMPARE(box.GetSelectedCommand(), expected);
        }
        // Indexes 0 to 20, the command from the profile at 21 and the chosen one at 22 make 23.
        // Choosing the same command again must reuse its entry.
        QCOMPARE(box.count(), 23);
        options.Press();
        QCOMPARE(options.Stored("BrowserDoubleClick"), 32855);
    }

    void gesturePageAddsReplacesAndDeletes()
    {
        Options options;
        // Gestures are stored as digits laid out as on a numeric keypad: 4 is left, 6 right, 8 up
        // and 2 down. The stray letter in the second gesture is not shown.
        options.settings.SetGesture("4", Command::Back);
        options.settings.SetGesture("6x", Command::ViewSource);
        QWidget& page = options.Open("マウスジェスチャ");
        auto& list = *page.findChild<QTreeWidget*>();
        const auto& arrows = ControlOf<QLineEdit>(page, "ジェスチャ");
        QVERIFY(!list.isEnabled());

        // Deleting from the empty field does nothing. Twelve arrows follow, and the field keeps
        // the last eleven, so the arrow down is gone. Adding has no effect yet, because no command
        // is chosen.
        ClickButtons(page, QStringList{"BS", "↓"} + QStringList(11, "↑") + QStringList{"追加"});
        QCOMPARE(arrows.text(), QString(11, u'↑'));
        EnterValue(page, "機能", "更新");
        // Now there is a command but no gesture, which adds nothing either.
        ClickButtons(page, {"クリア", "追加"});
        QVERIFY(!options.CanApply());

        // The backspace takes back one arrow and leaves "↓→" to be added. The arrow pressed after
        // an addition begins a new gesture, so "←" is added alone and replaces the command it had
        // before.
        ClickButtons(page, {"↓", "→", "←", "BS", "追加", "←", "追加"});
        QVERIFY(options.CanApply());
        QCOMPARE(Rows(list), QStringList({"↓→=更新", "→=" + CommandTip(Command::ViewSource), "←=更新"}));

        ClickButton(page, "マウスジェスチャを有効にする");
        // The click copies the row into the editors, and deleting the row leaves them filled. The
        // selection passes to the row that moves up into its place.
        ClickRow(list, 1);
        ClickButton(page, "削除");
        QCOMPARE(arrows.text(), "→");
        QCOMPARE(ControlOf<CCommandComboBox>(page, "機能").GetSelectedCommand(), Command::ViewSource);
        QVERIFY(list.topLevelItem(1)->isSelected());
        // The second deletion removes the last row and leaves nothing selected, so the third
        // removes nothing. Adding then restores the deleted gesture from the editors, this time
        // stored as "6" without the stray letter.
        ClickButtons(page, {"削除", "削除", "追加"});
        options.Press();
        QCOMPARE(options.settings.gestures,
                 (QMap<QString, Command>{{"26", Command::Refresh}, {"6", Command::ViewSource}}));
    }

    void onlyAClickOnAGestureChangesTheEditors()
    {
        Options options;
        options.settings.SetGesture("8", Command::Back);
        QWidget& page = options.Open("マウスジェスチャ");
        ClickButton(page, "マウスジェスチャを有効にする");
        ClickRow(*page.findChild<QTreeWidget*>(), 0);
        QCOMPARE(ControlOf<CCommandComboBox>(page, "機能").GetSelectedCommand(), Command::Back);

        // The chosen command has to stay in its box through both additions. If adding a gesture
        // reloaded the editors from some row, the second one could end up with another command.
        EnterValue(page, "機能", "更新");
        ClickButtons(page, {"クリア", "→", "追加", "↓", "追加"});
        options.Press();
        QCOMPARE(options.settings.gestures,
                 (QMap<QString, Command>{{"8", Command::Back}, {"6", Command::Refresh}, {"2", Command::Refresh}}));
    }

    void patternPagesEditTheirLists()
    {
        Options options;
        // Both pages are put through the same steps, each with a pointer to the list in the
        // settings that it edits.
        for (const auto& [caption, patterns] : {std::pair("タイトル抑止", &options.settings.forceCloseTitles),
                                                std::pair("URL抑止", &options.settings.forceCloseURLs)}) {
            *patterns = QList<StoredText>{"a", "b", "c", "d"};
            QWidget& page = options.Open(caption);
            auto& list = *page.findChild<QListWidget*>();
            auto& edit = *page.findChild<QLineEdit*>();
            // The field is still empty and no row is selected, so neither button has anything to
            // work with.
            ClickButtons(page, {"追加", "置換"});
            QVERIFY(!options.CanApply());

            ClickRow(list, 0);
            // The click has put "a" into the field. The first deletion removes its row and leaves
            // nothing selected, so the second does nothing, and the two additions append "a"
            // twice.
            ClickButtons(page, {"削除", "削除", "追加", "追加"});
            QCOMPARE(Rows(list), QStringList({"b", "c", "d", "a", "a"}));
            for (const char* replacement : {"*x", ""}) {
                ClickRow(list, 0);
                ReplaceText(edit, replacement);
                ClickButton(page, "置換");
            }
            // A replaced entry leaves its place and goes to the end. So "b" turns into "*x" behind
            // the others, and "c", first by then, turns into the empty entry behind that.
            QCOMPARE(Rows(list), QStringList({"d", "a", "a", "*x", ""}));
            options.Press("適用");
            // Duplicates and empty entries may stand in the list on the page, but they are dropped
            // when it is applied.
            QCOMPARE(*patterns, QList<StoredText>({"d", "a", "*x"}));

            edit.setFocus();
            ReplaceText(edit, "entered");
            // Return in the field adds the text and must not reach the sheet's OK button, which
            // would close the page.
            QTest::keyClick(&edit, Qt::Key_Return);
            QVERIFY(page.isVisible());
            QCOMPARE(Rows(list).constLast(), "entered");

            ClickButton(page, "全て削除");
            options.Press();
            QVERIFY(patterns->isEmpty());
        }
    }

    // An entry shows what its bytes read as, and goes back with them wherever it is moved, unless it is replaced.
    void listEntriesShowWhatTheirBytesReadAs()
    {
        Options options;
        const QString path = PutFile(options.folder.filePath("quillmere.ini"),
                                     "[Startup URLs]\r\nURL1=http://a/\x80\r\nURL2=http://b/\x81 x\r\n");
        // The file was written past the existing profile, so a new one has to read it before the
        // settings are loaded again.
        options.profile = IniProfile(path);
        options.settings.Load(options.profile, DesktopLook());
        QWidget& page = options.Open("スタートアップ");
        auto& list = *page.findChild<QListWidget*>();
        // The bytes 0x80 and 0x81 do not form readable characters here, and each shows as one
        // replacement character. The entries must not be rebuilt from this text, or the original
        // bytes would be lost.
        QCOMPARE(Rows(list), QStringList({u"http://a/\uFFFD"_qs, u"http://b/\uFFFD x"_qs}));

        ClickButton(page, "スタートアップURLを有効にする。");
        ClickRow(list, 1);
        ClickButton(page, "上へ");
        ReplaceText(*page.findChild<QLineEdit*>(), "http://c/");
        ClickButton(page, "追加");
        options.Press();
        QVERIFY(options.profile.Flush());
        // The entries have changed places and the keys are numbered afresh, but the unreadable
        // bytes are written exactly as they were read.
        QVERIFY(FileBytes(path).contains("URL1=http://b/\x81 x\r\nURL2=http://a/\x80\r\nURL3=http://c/\r\n"));
    }

    void startupPageKeepsAnOrderWithoutDuplicates()
    {
        Options options;
        options.settings.startupURLs = QList<StoredText>{"a", "b", "c"};
        QWidget& page = options.Open("スタートアップ");
        auto& list = *page.findChild<QListWidget*>();
        auto& edit = *page.findChild<QLineEdit*>();
        const QString useList = "スタートアップURLを有効にする。";
        const QString restore = "前回終了時のタブを復元する";
        QVERIFY(!list.isEnabled() && !edit.isEnabled());

        ClickButton(page, useList);
        ReplaceText(edit, "B");
        ClickRow(list, 2);
        // Adding and replacing leave the three entries as they are, since the text is in the list
        // already. Down does nothing on the last row. The first two steps up carry "c" to the top,
        // the third has no effect, and the last step down gives a, c, b.
        ClickButtons(page, {"追加", "置換", "下へ", "上へ", "上へ", "上へ", "下へ"});
        QCOMPARE(Rows(list), QStringList({"a", "c", "b"}));
        ReplaceText(edit, "d");
        // The selected "c" is removed and "d" goes to the end, which gives the order a, b, d
        // checked below.
        ClickButton(page, "置換");

        // Restoring the last tabs takes precedence over the list and disables it together with its
        // own check box. Switching it off again brings the list back with its contents unharmed.
        ClickButton(page, restore);
        QVERIFY(!list.isEnabled() && !edit.isEnabled() && !ButtonOf(page, useList).isEnabled());
        ClickButton(page, restore);
        QVERIFY(list.isEnabled() && edit.isEnabled());
        options.Press();
        QCOMPARE(options.settings.startupURLs, QList<StoredText>({"a", "b", "d"}));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(OptionsSheetTest)
#include "options_sheet_test.moc"
