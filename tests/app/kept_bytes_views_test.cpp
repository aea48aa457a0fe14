// Every view that shows a record's texts shows them as they read, on a bookmark file whose titles, addresses and
// comments hold bytes that read as no character or as a character that is written with other bytes. An edit box that
// is given back unchanged keeps those bytes.
#include "app/bars/folder_box.h"
#include "app/menus/favorite_menu_plan.h"
#include "base/code_page.h"
#include "kit/property_sheet.h"
#include "panel/editors/item_property_sheets.h"
#include "panel/html/html_template_writer.h"
#include "panel/item_image_list.h"
#include "panel/link_bar.h"
#include "panel/views/favorite_tree_view.h"
#include "panel/views/item_list_view.h"
#include "panel/views/item_rows_model.h"
#include "tests/support/document_fixture.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/item_view_driver.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// The bytes of a text, and what a person is shown of them.
struct Kept {
    QByteArray bytes;
    QString shown;
};

const Kept kFolder{"dir\x80", u"dir\uFFFD"_qs};                   // no character
const Kept kTitle{"page\x87\x90", u"page\u2252"_qs};              // a second code of the character written 81 E0
const Kept kUrl{"http://a/\x81 x", u"http://a/\uFFFD x"_qs};      // a lead byte before what cannot follow it
const Kept kComment{"note\xFD\xED\x40", u"note\uFFFD\u7E8A"_qs};  // no character, and one written FA 5C

// A text in a bookmark file, after its length.
QByteArray Counted(const QByteArray& bytes)
{
    return char(bytes.size()) + bytes;
}

LinkItem KeptItem(ItemType type, const Kept& title)
{
    LinkItem item(type, StoredText::FromBytes(title.bytes), StoredText::FromBytes(kUrl.bytes));
    item.SetComment(StoredText::FromBytes(kComment.bytes));
    return item;
}

// A bookmark file that holds such texts in the favorites, on the link bar and among the search engines, written by
// one document and opened by another, whose views show it.
struct Fixture : DocumentFixture {
    Fixture()
    {
        {
            DocumentFixture writer;
            LinkTreeEx& tree = writer.doc->GetFavorites();
            const ItemId folder = tree.InsertItem(KeptItem(ItemType::Folder, kFolder), kRootId, kInsertLast);
            tree.InsertItem(KeptItem(ItemType::Link, kTitle), folder, kInsertLast);
            tree.InsertItem(KeptItem(ItemType::Link, kTitle), kLinkBarFolderId, kInsertLast);
            const ItemId barFolder =
                tree.InsertItem(KeptItem(ItemType::Folder, kFolder), kLinkBarFolderId, kInsertLast);
            tree.InsertItem(KeptItem(ItemType::Link, kTitle), barFolder, kInsertLast);
            tree.InsertItem(KeptItem(ItemType::Link, kTitle), kWebSearchFolderId, kInsertLast);
            writer.dialogs.savePath = path;
            QVERIFY(writer.doc->File().SaveAs());
        }
        QVERIFY(doc->File().OnOpenDocument(path));
        doc->AttachTabHost(&tabs);
        link = store.GetChild(store.GetChild(kRootId));

        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(&treeView);
        layout->addWidget(&listView, 2);
        window.resize(900, 500);
        window.show();
        bar.InitButtons();
        bar.resize(600, bar.sizeHint().height());
        bar.show();
    }

    const QString path = folder.filePath("kept.kbm");
    FakeTabHost tabs;
    LinkTreeEx& store = doc->GetFavorites();
    ItemId link = kNoItem;
    CItemImageList icons;
    QWidget window;
    CFavoriteTreeView treeView{*doc, icons};
    CQuilListView listView{*doc, icons};
    ItemViewDriver tree{treeView};
    ItemViewDriver list{listView};
    CommandRoute route{[this](Command) { return std::vector{&bar.Commands()}; }};
    CLinkBar bar{*doc, icons, route};
};

// The titles and comments of a view's rows.
QStringList RowTexts(const ItemViewDriver& view)
{
    const QAbstractItemModel& model = *view.Control().model();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (const int column : {kTitleColumn, kCommentColumn})
            texts << model.index(row, column).data().toString();
    }
    return texts;
}

// What a view shows of the items in the fixture.
using Shows = std::function<QStringList(Fixture&)>;

}  // namespace

Q_DECLARE_METATYPE(Shows)

class KeptBytesViewsTest : public QObject {
    Q_OBJECT

private slots:
    void EveryViewShowsWhatTheBytesReadAs_data()
    {
        QTest::addColumn<Shows>("shows");
        QTest::addColumn<QStringList>("expected");

        // The tree lists folders only, and the list has only one column.
        QTest::newRow("item tree") << Shows([](Fixture& f) { return RowTexts(f.tree); })
                                   << QStringList{"新規リンク集", "", kFolder.shown, "", "各種設定", ""};
        QTest::newRow("item list") << Shows([](Fixture& f) {
            f.tree.Click(kFolder.shown);
            return RowTexts(f.list);
        }) << QStringList{"上へ..", "", kTitle.shown, kComment.shown};
        QTest::newRow("link bar") << Shows([](Fixture& f) {
            QStringList texts;
            for (const Command button : f.bar.ShownButtons())
                texts << f.bar.GetButtonText(button);
            QStringList entries;
            const ModalOperator user({ChooseFromMenu({}, &entries)});
            QTest::mouseClick(f.bar.windowHandle(), Qt::LeftButton, {},
                              f.bar.ButtonRect(f.bar.ShownButtons().at(1)).center());
            return texts + entries;
        }) << QStringList{kTitle.shown, kFolder.shown, kTitle.shown};
        QTest::newRow("favorites menu") << Shows([](Fixture& f) {
            QStringList texts;
            for (const auto& menu : FillFavoriteMenu(f.store).menus) {
                for (const auto& entry : menu)
                    texts << entry.title;
            }
            return texts;
        }) << QStringList{kFolder.shown, kTitle.shown};
        QTest::newRow("folder box") << Shows([](Fixture& f) {
            const FolderBox box(*f.doc, kWebSearchFolderId);
            return QStringList{box.itemText(box.count() - 1)};
        }) << QStringList{kTitle.shown};
        QTest::newRow("status text") << Shows([](Fixture& f) {
            f.tree.Click(kFolder.shown);
            QSignalSpy status(&f.listView, &ItemView::StatusText);
            QTest::mouseMove(f.list.Viewport(), f.list.PointOn(kTitle.shown));
            return status.isEmpty() ? QStringList() : QStringList{status.last().first().toString()};
        }) << QStringList{kUrl.shown};
        QTest::newRow("plain text") << Shows([](Fixture& f) {
            f.store.Copy({f.link}, f.link);
            return QStringList{f.clipboard.data->text()};
        }) << QStringList{kUrl.shown + '\n'};
        // In the code page, with character references for what it lacks; the address as the page is opened with.
        QTest::newRow("HTML") << Shows([](Fixture& f) {
            HtmlTemplate page;
            page.link.Set(0, "<!-- LINK NAME -->|<!-- LINK URL -->|<!-- LINK COMMENT -->");
            return QStringList{QString::fromLatin1(RenderPage(page, f.store, f.store.GetChild(kRootId)))};
        }) << QStringList{QString::fromLatin1("page\x81\xE0|http://a/%81 x|note&#65533;\xFA\x5C")};
        QTest::newRow("edit boxes") << Shows([](Fixture& f) {
            LinkItem item = *f.store.Find(f.link);
            QStringList texts;
            const ModalOperator user({[&](QWidget& sheet) {
                for (const QLineEdit* edit :
                     dynamic_cast<PropertySheet&>(sheet).ActivePage()->findChildren<QLineEdit*>())
                    texts << edit->text();
                ClickButton(sheet, "OK");
            }});
            ItemPropertySheets(f.icons).Run(ItemSheetKind::Link, "caption", item, LinkTreeSnapshot());
            return texts;
        }) << QStringList{kTitle.shown, kUrl.shown, kComment.shown};
    }
    void EveryViewShowsWhatTheBytesReadAs()
    {
        QFETCH(Shows, shows);
        QFETCH(QStringList, expected);
        Fixture f;
        QCOMPARE(shows(f), expected);
    }

    // Given back unchanged, the edit boxes keep every byte; an edited text is written afresh, as it reads.
    void EditBoxesKeepTheBytesOfWhatWasNotEdited()
    {
        Fixture f;
        const LinkItem before = *f.store.Find(f.link);
        for (const bool edit : {false, true}) {
            LinkItem item = before;
            const ModalOperator user({[&](QWidget& sheet) {
                if (edit) {
                    auto* title = dynamic_cast<PropertySheet&>(sheet).ActivePage()->findChild<QLineEdit*>();
                    QTest::keyClick(title, Qt::Key_End);
                    QTest::keyClicks(title, "!");
                }
                ClickButton(sheet, "OK");
            }});
            QVERIFY(ItemPropertySheets(f.icons).Run(ItemSheetKind::Link, "caption", item, LinkTreeSnapshot()));
            QVERIFY(user.IsDone());
            f.store.SetItem(f.link, item);
            QVERIFY(f.doc->File().Save());
            const QByteArray title = edit ? QByteArray("page\x81\xE0!") : kTitle.bytes;
            QVERIFY2(FileBytes(f.path).contains(Counted(title) + Counted(kUrl.bytes) + Counted(kComment.bytes)),
                     FileBytes(f.path).toHex(' ').constData());
        }
    }

    // An address goes into the start-up list in the ini file with its bytes, as the page is opened with them.
    void AddressGoesToTheStartUpListWithItsBytes()
    {
        Fixture f;
        f.tree.Click(kFolder.shown);
        f.list.Click(kTitle.shown);
        f.listView.Commands().Execute(Command::AddStartupUrl);
        QVERIFY(f.profile.Flush());
        QVERIFY2(FileBytes(f.folder.filePath("quillmere.ini")).contains("=" + kUrl.bytes + "\r\n"),
                 FileBytes(f.folder.filePath("quillmere.ini")).constData());
    }
};

QUILLMERE_WIDGET_TEST_MAIN(KeptBytesViewsTest)
#include "kept_bytes_views_test.moc"
