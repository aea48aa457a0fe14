// The favorites written through each of the shipped templates, and read back by the engine.
#include "tests/support/test_files.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/window_fixture.h"

#include <QListWidget>

namespace {

// Exports one bookmark tree through each template by way of the real dialogs, opens the written
// page in the window and reads its links back with a script. A link is compared as its text,
// address and enclosing headings joined by bars, so wrong nesting, wrong order and failed escaping
// all show in one list. This title would become a script element if it reached the page unescaped.
const QString kHostileTitle = "<script>1</script>🙂";
// Besides a quote and a bracket that could end the attribute and its tag, this holds a literal
// entity, which the engine would decode if its ampersand were written as it stands.
const QString kHostileUrl = "http://a/?x&lt;\"><script>";

// For each link: its text, its address and the headings of the folders and link groups that enclose it, from the
// inside out. A link group's heading is a link without an address.
const QString kReadLinks = R"(
    [...document.links].filter(link => link.getAttribute('href')).map(link => {
        const parts = [link.textContent, link.getAttribute('href')];
        for (let box = link.parentElement; box; box = box.parentElement)
            parts.push(box.querySelector(':scope > :is(strong, h2, h3, summary, a[href=""])')?.textContent);
        return parts.filter(Boolean).join('|');
    }).concat(document.compatMode, 'scripts: ' + document.scripts.length))";

}  // namespace

class HtmlExportTest : public QObject {
    Q_OBJECT

private slots:
    void thePageShowsTheTree_data()
    {
        QTest::addColumn<QString>("file");
        // The one expected entry that differs between the templates: in the page from basic.txt
        // the script finds no heading for the group.
        QTest::addColumn<QString>("groupedLink");
        QTest::newRow("plain") << "basic.txt"
                               << "grouped|http://d/";
        // A link group at the first level is a card of its own.
        QTest::newRow("with depth sections") << "cards.txt"
                                             << "grouped|http://d/|群";
    }

    void thePageShowsTheTree()
    {
        QFETCH(QString, file);
        WindowFixture window;
        PutFile(window.Path("Template/" + file), FileBytes(QFINDTESTDATA("../../Template/" + file)));
        QVERIFY(window.Start());
        const ItemId outer = window.AddFavorite(kRootId, ItemType::Folder, "表");
        const ItemId inner =
            window.AddFavorite(window.AddFavorite(outer, ItemType::Folder, "中"), ItemType::Folder, "奥");
        window.AddFavorite(inner, ItemType::Link, kHostileTitle, kHostileUrl);
        // Stands after the nested folders, so it reads back with 表 alone only if the page has
        // closed 中 and 奥 by then. In the same way "last" shows that the group before it was
        // closed.
        window.AddFavorite(outer, ItemType::Link, "after", "http://b/");
        window.AddFavorite(kRootId, ItemType::Link, "top", "http://c/");
        window.AddFavorite(window.AddFavorite(kRootId, ItemType::LinkGroup, "群"), ItemType::Link, "grouped",
                           "http://d/");
        window.AddFavorite(kRootId, ItemType::Link, "last", "http://e/");

        const QString page = window.Path("links.htm");
        QString message;
        const auto choose = [](QWidget& dialog) {
            ControlOf<QListWidget>(dialog, "テンプレート").setCurrentRow(0);
            ClickButton(dialog, "作成");
        };
        // The template list, the file chooser and the message come up in this order while
        // ExportHtml runs, so the operator must be in place before the command.
        const ModalOperator user({choose, ChooseFile(page), AnswerMessage("OK", &message)});
        QVERIFY(window.Send(Command::ExportHtml));
        QCOMPARE(message, "リンク集を作成しました。");

        window.Page().Navigate(page);
        QTRY_VERIFY_WITH_TIMEOUT(window.Page().GetPageTitle() == window.Doc().GetFavorites().GetTitle(kRootId) &&
                                     !window.Page().GetBusy(),
                                 WindowFixture::kPatience);
        QStringList shown;
        // The value comes through a callback, hence the wait below. The script appends the
        // compatibility mode and the script count, so even a page without links gives a list that
        // is not empty.
        window.Page().Evaluate(kReadLinks, [&shown](const QVariant& value) { shown = value.toStringList(); });
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), WindowFixture::kPatience);
        QFETCH(QString, groupedLink);
        QCOMPARE(shown, QStringList({kHostileTitle + '|' + kHostileUrl + "|奥|中|表", "after|http://b/|表",
                                     "top|http://c/", groupedLink, "last|http://e/", "CSS1Compat", "scripts: 0"}));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(HtmlExportTest)
#include "html_export_test.moc"
