/*
 * Runs the property sheets as a user would and checks what they write into the item. Running a
 * sheet blocks until it is closed, so a ModalOperator is set up first and does its work from
 * inside. Edit wraps that pattern for tests that end with a button. The checks cover both
 * directions: changes must arrive in the right field or bit, and whatever the user did not touch
 * must come through unaltered.
 */
#include "kit/property_sheet.h"
#include "panel/editors/item_property_sheets.h"
#include "panel/item_image_list.h"
#include "store/link_item.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>

Q_DECLARE_METATYPE(ItemSheetKind)

namespace {

// Positions in the row of captions, counted from 0, which is the page a sheet opens on. The root
// sheet has neither of these pages, and only the link sheet has the tab page.
constexpr int kDetailsPage = 1;
constexpr int kTabPage = 2;

bool RunSheet(ItemSheetKind kind, LinkItem& item)
{
    // Built on the first call and not at namespace scope, because pixmaps need the application
    // object to exist. Later sheets share it.
    static const CItemImageList icons;
    return ItemPropertySheets(icons).Run(kind, "caption", item, LinkTreeSnapshot());
}

// Opens the item's sheet, lets `work` use it and closes it with the button.
bool Edit(ItemSheetKind kind, LinkItem& item, const std::function<void(PropertySheet&)>& work,
          const QString& button = "OK")
{
    // A QCOMPARE that fails inside work leaves only work, so the button is still clicked and the
    // sheet does not stay open for ever.
    const ModalOperator user({[&](QWidget& window) {
        work(dynamic_cast<PropertySheet&>(window));
        ClickButton(window, button);
    }});
    return RunSheet(kind, item);
}

LinkItem Visited(ItemType type)
{
    LinkItem item(type, "title");
    for (int visit = 0; visit < 3; ++visit)
        item.AddVisit();
    return item;
}

// Searches the active page only, so SetActivePage has to come first, and that page must hold a T,
// as the result is not checked. With several, the first one found is returned.
template <typename T>
T& OnPage(const PropertySheet& sheet)
{
    return *sheet.ActivePage()->findChild<T*>();
}

}  // namespace

class ItemSheetsTest : public QObject {
    Q_OBJECT

private slots:
    void confirmingEveryPageUntouchedChangesNothing_data()
    {
        QTest::addColumn<ItemSheetKind>("kind");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("root") << ItemSheetKind::Root << QStringList{"基本"};
        QTest::newRow("folder") << ItemSheetKind::Folder << QStringList{"基本", "詳細"};
        QTest::newRow("link") << ItemSheetKind::Link << QStringList{"基本", "詳細", "タブ初期値"};
        QTest::newRow("proxy") << ItemSheetKind::Proxy << QStringList{"基本", "詳細"};
    }

    // The values are ones that a control could not give back: the title exceeds the 32767
    // characters a QLineEdit takes by default, the comment has a line break, and rank 11 lies
    // beyond the slider's end at 8. A page that wrote back its controls without a change by the
    // user would damage the item.
    void confirmingEveryPageUntouchedChangesNothing()
    {
        QFETCH(ItemSheetKind, kind);
        LinkItem item = Visited(ItemType::Link);
        item.SetTitle(QString(40000, u'題'));
        item.SetURL("http://a.example/" + QString(2000, 'x'));
        item.SetComment("http=proxy:80\r\nsecond\tline 🙂");
        item.SetIcon(14);
        item.SetRank(11);
        // 0x1 and 0x80000000 have no box on the tab page, so they show whether unknown bits
        // survive.
        item.SetFlags(ItemFlags::fromInt(0x80020091));
        const LinkItem before = item;

        QVERIFY(Edit(kind, item, [](PropertySheet& sheet) {
            QTEST(sheet.PageCaptions(), "pages");
            const QSize size = sheet.size();
            for (int page = 0; page < sheet.PageCaptions().size(); ++page)
                sheet.SetActivePage(page);
            // Lets pending layout work finish first, since a page could still resize the sheet at
            // that point.
            QCoreApplication::processEvents();
            QCOMPARE(sheet.size(), size);
            QVERIFY(!ButtonOf(sheet, "適用").isEnabled());
        }));
        QVERIFY(item == before);
    }

    void aLinkTakesItsTextsAndABrowsedFile()
    {
        const QTemporaryDir folder;
        QFile file(folder.filePath("メモ.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        LinkItem item(ItemType::Link, "old", "http://a.example/");

        const auto work = [](QWidget& sheet) {
            // The result is "new" without "old", so the title has to open with its text selected.
            QTest::keyClicks(&BuddyOf(sheet, "タイトル"), "new");
            ControlOf<QLineEdit>(sheet, "コメント").insert(QString(1200, 'c'));
            ClickButton(sheet, "参照");
            QCOMPARE(ControlOf<QLineEdit>(sheet, "URL　(またはファイルパス）").text(), "http://a.example/");
            ClickButton(sheet, "参照");
            BuddyOf(sheet, "タイトル").setFocus();
            QTest::keyClick(&BuddyOf(sheet, "タイトル"), Qt::Key_Return);
        };
        // The handlers stand in the order in which the windows open: the sheet, a file dialog that
        // is dismissed and leaves the URL alone, then one that picks the file.
        const ModalOperator user({work, ChooseFile({}), ChooseFile(file.fileName())});
        QVERIFY(RunSheet(ItemSheetKind::Link, item));

        QCOMPARE(item.GetTitle(), "new");
        QCOMPARE(item.GetURL(), QDir::toNativeSeparators(file.fileName()));
        // The line edit cuts the 1200 inserted characters at its limit.
        QCOMPARE(item.GetComment().size(), 1000);
    }

    void theDetailsPageStoresRankAndIconButNoCount()
    {
        LinkItem item = Visited(ItemType::Folder);
        Edit(ItemSheetKind::Folder, item, [&item](PropertySheet& sheet) {
            sheet.SetActivePage(kDetailsPage);
            // The dates stand on their own, beside the groups.
            QStringList groups;
            for (const QGroupBox* group : sheet.ActivePage()->findChildren<QGroupBox*>())
                groups << group->title();
            // Sorted because only the set of groups matters, not the order in which findChildren
            // meets them.
            groups.sort();
            QCOMPARE(groups, QStringList({"フォルダカラー", "ランク", "使用頻度（一月以内）"}));
            QCOMPARE(ControlOf<QLabel>(sheet, "作成日").text(),
                     QDateTime::fromSecsSinceEpoch(item.GetCreated()).date().toString(Qt::ISODate).replace('-', '/'));
            QTest::keyClick(&OnPage<QSlider>(sheet), Qt::Key_End);
            ControlOf<QLineEdit>(sheet, "回").setText("5");
            // Neither the slider nor the count enables the apply button. The rank is stored on OK
            // all the same, while the typed 5 is dropped and the count stays 3.
            QVERIFY(!ButtonOf(sheet, "適用").isEnabled());

            QTest::keyClick(&OnPage<QComboBox>(sheet), Qt::Key_End);
            QCOMPARE(OnPage<QComboBox>(sheet).currentText(), "アイコン15");
            QVERIFY(ButtonOf(sheet, "適用").isEnabled());
        });
        QCOMPARE(item.GetRank(), 8);
        // The captions count from 1 and the stored icon from 0, so アイコン15 is icon 14.
        QCOMPARE(item.GetIcon(), 14);
        QCOMPARE(item.GetVisitCount(), 3);
    }

    void resetErasesTheVisitsUnlessCancelled()
    {
        LinkItem item = Visited(ItemType::Link);
        const auto reset = [](PropertySheet& sheet) {
            sheet.SetActivePage(kDetailsPage);
            ClickButton(sheet, "<< リセット");
        };
        // The reset takes effect in the item only on confirmation. Cancelling comes first, so the
        // same three visits are still there for the second round.
        QVERIFY(!Edit(ItemSheetKind::Link, item, reset, "キャンセル"));
        QCOMPARE(item.GetVisitCount(), 3);
        Edit(ItemSheetKind::Link, item, reset);
        QCOMPARE(item.GetVisitCount(), 0);
    }

    void eachTabSettingHasItsBitAndKeepsItWhileDisabled()
    {
        const std::pair<QString, quint32> boxes[] = {
            {"画像のダウンロード", 0x10},
            {"ビデオの再生", 0x20},
            {"サウンドの再生", 0x40},
            {"スクリプトの実行を禁止", 0x80},
            {"JAVAの実行を禁止", 0x100},
            {"ActiveXの実行を禁止", 0x200},
            {"ActiveXのダウンロードを禁止", 0x400},
            {"ダイアログを表示しない", 0x800},
            {"タブロック", 0x20000},
            {"シフトロック", 0x40000},
            {"設定を次タブに引き継ぐ", 0x80000},
        };
        LinkItem item(ItemType::Link, "title");
        // A new link brings 0x70, the first three boxes, and the enabling box adds 0x10000. Each
        // click flips one bit, so the first leaves 0x10060 and the last 0xf0f80.
        quint32 expected = 0x10070;
        Edit(ItemSheetKind::Link, item, [&](PropertySheet& sheet) {
            sheet.SetActivePage(kTabPage);
            QVERIFY(!ButtonOf(sheet, "タブロック").isEnabled());
            ClickButton(sheet, "設定を有効にする");
            for (const auto& [label, bit] : boxes) {
                ClickButton(sheet, label);
                ClickButton(sheet, "適用");
                expected ^= bit;
                // The apply button writes to the item while the sheet is still open, so each bit
                // can be checked on its own.
                QCOMPARE(item.GetFlags().toInt(), expected);
            }
            ClickButton(sheet, "設定を有効にする");
        });
        // Only the enabling bit goes, giving 0xe0f80; the settings under it are kept although
        // their boxes are now disabled.
        QCOMPARE(item.GetFlags().toInt(), expected ^ 0x10000);
    }

    void aProxyEntryStoresItsDefinitionAndBypassList()
    {
        const QString sameProxy = "すべてのプロトコルで同じプロキシサーバを使用する";
        LinkItem item(ItemType::Proxy, "proxy");
        // The definition is seven fields, each closed by a semicolon. Here the five between the
        // first and the last are empty.
        item.SetComment("http=h:8080;;;;;;UseSameProxy;");
        Edit(ItemSheetKind::Proxy, item, [&](PropertySheet& sheet) {
            QCOMPARE(ControlOf<QLineEdit>(sheet, "HTTP:").text(), "h");
            QWidget& ftp = BuddyOf(sheet, "FTP:");
            QVERIFY(!ftp.isEnabled());
            // The FTP field takes keys only while the shared proxy is off. Turning it on again
            // must not lose the typed host.
            ClickButton(sheet, sameProxy);
            QTest::keyClicks(&ftp, "f");
            ClickButton(sheet, sameProxy);
            ClickButton(sheet, "ローカルアドレスにはプロキシを通さない");

            sheet.SetActivePage(kDetailsPage);
            QCOMPARE(OnPage<QComboBox>(sheet).count(), 12);
            QTest::keyClicks(sheet.ActivePage()->findChildren<QLineEdit*>().constLast(), "a;b");
        });
        // Protocols without a host are written out as a name with a bare colon, as in https=:, and
        // the bypass list ends up in the URL.
        QCOMPARE(item.GetComment(), "http=h:8080;https=:;ftp=f:;gopher=:;socks=:;Local;UseSameProxy;");
        QCOMPARE(item.GetURL(), "a;b");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ItemSheetsTest)
#include "item_sheets_test.moc"
