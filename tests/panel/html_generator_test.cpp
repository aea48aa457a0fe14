/*
 * Checks how a page is made from a template and a tree of bookmarks, from recognising a template
 * up to the dialog that asks where to save. Reading a template gives either its parsed form or the
 * first marker it lacks, and rendering walks the tree below a root with the parsed form; most
 * tests of the text do this in memory. Others go through files, where failures become messages.
 * The templates put brackets and semicolons around names, so the rendered text shows the nesting
 * directly.
 */
#include "base/code_page.h"
#include "panel/html/html_output_dialog.h"
#include "panel/html/html_template_writer.h"
#include "tests/support/document_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QListWidget>

namespace {

const QByteArray kHead = "Knotwise Template File\nNAME = \"plain\"\n";

QByteArray Section(const QByteArray& name, const QByteArray& text)
{
    // The line break after the start marker is not part of the text, and the pages expected below
    // do not contain it. The text gets none added, so it ends right before the end marker.
    return "<!-- " + name + " -->\n" + text + "<!-- " + name + " END -->\n";
}

// With a folder T that holds one link a, this renders as [T:a;T]. The root's name comes first from
// the page header and last from the page footer.
QByteArray Template(const QByteArray& link = "<!-- LINK NAME -->;")
{
    return kHead + Section("PAGE HEADER", "[<!-- GROUP NAME -->:") + Section("GROUP HEADER", "<!-- GROUP NAME -->(") +
           Section("LINK", link) + Section("GROUP FOOTER", ")<!-- GROUP NAME -->;") +
           Section("PAGE FOOTER", "<!-- ROOT NAME -->]");
}

struct Fixture : DocumentFixture {
    QByteArray Render(const QByteArray& file) const
    {
        // Needs a complete template: std::get throws if the reader has answered with a missing
        // marker instead.
        return RenderPage(std::get<HtmlTemplate>(ReadTemplate(file)), doc->GetFavorites(), top);
    }

    bool Generate(const QString& templatePath, const QString& outputPath)
    {
        return CHtmlTemplateWriter(doc->GetFavorites(), messages).Generate(templatePath, outputPath, top);
    }

    ItemId top = Add(kRootId, ItemType::Folder, "T");
    // Lies beside the folder used as root, so it must not show up in a page made from that folder.
    ItemId outside = Add(kRootId, ItemType::Link, "outside");
};

struct SelectedItem : CurrentItemView {
    ItemId GetCurrentItem() const override { return current; }
    void SetCurrentItem(ItemId id) override { current = id; }
    void SaveExpandState() override {}

    ItemId current = kNoItem;
};

}  // namespace

class HtmlGeneratorTest : public QObject {
    Q_OBJECT

private slots:
    void aTemplateIsKnownByItsHead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        // Pads with blanks on the left, so the closing quote is exactly the byte with the given
        // number: byte 1000 is still accepted, byte 1001 is not.
        const auto endingAt = [](qsizetype size) { return kHead.trimmed().rightJustified(size); };
        // The second byte of this character is 5C, the code of a backslash, and must not be taken
        // for one. The signature may also stand behind the name.
        QTest::newRow("Japanese") << QByteArray("NAME = \"\x95\x5c\" Knotwise Template File") << "表";
        QTest::newRow("just inside") << endingAt(1000) << "plain";
        QTest::newRow("closing quote too late") << endingAt(1001) << "none";
        QTest::newRow("behind a NUL") << QByteArray(1, '\0') + kHead << "none";
        QTest::newRow("no signature") << QByteArray("NAME = \"plain\"") << "none";
    }

    void aTemplateIsKnownByItsHead()
    {
        QFETCH(QByteArray, file);
        QTEST(TemplateName(file).value_or("none"), "name");
    }

    void theFirstMissingMarkerIsNamed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("marker");
        QTest::newRow("empty") << QByteArray() << "<!-- PAGE HEADER -->";
        // Both footer markers are spoilt too, but the markers are looked for in a fixed order in
        // which LINK comes earlier.
        QTest::newRow("two missing") << Template().replace("<!-- LINK END -->", "").replace("PAGE FOOTER", "")
                                     << "<!-- LINK END -->";
        // The text of a section begins on the line after its start marker, so an end marker on the
        // same line is not found.
        QTest::newRow("end on the start's line") << Template() + "<!-- LINK2 -->x<!-- LINK2 END -->"
                                                 << "<!-- LINK2 END -->";
        // LINK2 lacks its end as well and stands first in the file. The footer is named because
        // depth 1 is checked completely before depth 2.
        QTest::newRow("depth by depth") << Template() + "<!-- LINK2 -->\n<!-- GROUP FOOTER1 -->"
                                        << "<!-- GROUP FOOTER1 END -->";
    }

    void theFirstMissingMarkerIsNamed()
    {
        QFETCH(QByteArray, file);
        QTEST(std::get<MissingMarker>(ReadTemplate(file)).text, "marker");
    }

    void sectionsFollowTheTreeAndItsDepths()
    {
        Fixture f;
        const ItemId outer = f.Add(f.top, ItemType::Folder, "A");
        f.Add(f.Add(outer, ItemType::Folder, "B"), ItemType::Link, "b");
        f.Add(f.Add(f.top, ItemType::LinkGroup, "G"), ItemType::Link, "g");
        f.Add(f.top, ItemType::Folder, "E");

        // A link group is written like a link, and its links follow without brackets. The empty
        // folder E still gets its header and footer.
        QCOMPARE(f.Render(Template()), "[T:A(B(b;)B;)A;G;g;E()E;T]");
        const QByteArray depths =
            Section("LINK1", "one\r\n") + Section("GROUP HEADER2", "{") + Section("GROUP FOOTER2", "}");
        // G lies at depth 1 and uses LINK1, whose line break comes out as a plain newline. Its
        // child g counts as depth 2, for which there is no link section, so the general one
        // serves, as it does for b at depth 3. B at depth 2 gets the curly brackets.
        QCOMPARE(f.Render(Template() + depths), "[T:A({b;})A;one\ng;E()E;T]");
    }

    void aVeryDeepTreeIsWrittenWhole()
    {
        // Deep enough that a walk with a nested call for each level could run out of stack.
        constexpr int kDepth = 30000;
        Fixture f;
        for (ItemId parent = f.top, depth = 0; depth < kDepth; ++depth)
            parent = f.Add(parent, ItemType::Folder, {});
        const QByteArray page = f.Render(Template() + Section("GROUP HEADER9", "9"));
        // The folders have no title, so each adds a bare bracket in front and ");" behind. Eight
        // headers, the special one at depth 9 and 29,991 more make 30,000, matched by as many
        // footers.
        QCOMPARE(page, "[T:((((((((9" + QByteArray(kDepth - 9, '(') + QByteArray(");").repeated(kDepth) + "T]");
    }

    void titlesAndAddressesAreEscapedAndCommentsKept()
    {
        Fixture f;
        // The title contains a marker that the template uses too. It must come out as escaped text
        // and not be replaced by the comment.
        LinkItem link(ItemType::Link, "<script>表🙂<!-- LINK COMMENT -->", "http://a/?x&y='\"");
        link.SetComment("<b>é &amp;</b>");
        f.doc->GetFavorites().InsertItem(link, f.top, kInsertLast);

        // Title and address are escaped, while the comment keeps its markup. Characters that code
        // page 932 lacks become numeric references everywhere, such as &#233; in the comment.
        QCOMPARE(cp932::Decode(f.Render(Template("<!-- LINK NAME -->|<!-- LINK URL -->|<!-- LINK COMMENT -->"))),
                 "[T:&lt;script&gt;表&#128578;&lt;!-- LINK COMMENT --&gt;|http://a/?x&amp;y=&#39;&quot;|"
                 "<b>&#233; &amp;</b>T]");
    }

    // Bytes that read as no character, or as one that is written with other bytes, are percent-encoded, as they are
    // when the bookmark is opened; a link without a title shows its address.
    void anExportedLinkLeadsWhereItsBookmarkDoes()
    {
        Fixture f;
        const std::pair<QByteArray, QByteArray> addresses[] = {
            {"http://a/\x80", "http://a/%80"},         // no character
            {"http://a/\x81 x", "http://a/%81 x"},     // a lead byte before what cannot follow it
            {"http://a/\x87\x90", "http://a/%87%90"},  // a second code of the character written 81 E0
            {"http://a/\x95\x5c?\xFD&b", "http://a/\x95\x5c?%FD&amp;b"},  // one that fits, and no character
        };
        // Stored as bytes, because some of these addresses have no reading as text that would lead
        // back to the same bytes.
        for (const auto& [bytes, written] : addresses)
            f.doc->GetFavorites().InsertItem({ItemType::Link, "t", StoredText::FromBytes(bytes)}, f.top, kInsertLast);
        f.doc->GetFavorites().InsertItem({ItemType::Link, "", "http://b/?x&y"}, f.top, kInsertLast);
        const QString page = f.folder.filePath("page.htm");
        QVERIFY(f.Generate(
            PutFile(f.folder.filePath("t.txt"), Template("<a href=\"<!-- LINK URL -->\"><!-- LINK NAME --></a>\n")),
            page));

        QByteArray expected = "[T:";
        for (const auto& [bytes, written] : addresses)
            expected += "<a href=\"" + written + "\">t</a>\n";
        expected += "<a href=\"http://b/?x&amp;y\">http://b/?x&amp;y</a>\nT]";
        QCOMPARE(FileBytes(page), expected);
    }

    void aFailureIsReportedAndLeavesTheOldPage()
    {
        Fixture f;
        f.Add(f.top, ItemType::Link, QString(100, 'x'));
        const QString good = PutFile(f.folder.filePath("good.txt"), Template());
        const QString page = PutFile(f.folder.filePath("out/page.htm"), "old");

        QVERIFY(!f.Generate(good, f.folder.filePath("no folder/page.htm")));
        QVERIFY(!f.Generate(f.folder.filePath("missing.txt"), page));
        // The head alone makes the file a template but has no sections, so the first marker of all
        // is reported.
        QVERIFY(!f.Generate(PutFile(f.folder.filePath("bad.txt"), kHead), page));
        // The lambda limits the full disk to this one attempt, so the checks that follow work
        // normally again.
        QVERIFY([&] {
            const FullDisk full;
            return !f.Generate(good, page);
        }());

        QCOMPARE(f.messages.texts,
                 QStringList({"テンプレートファイルを開くことができませんでした。",
                              "テンプレートの文法が間違っています。\n<!-- PAGE HEADER -->が見つかりません。",
                              "ファイル書き込み中にエラーが発生しました。"}));
        QCOMPARE(FileBytes(page), "old");
        // No half-written or temporary file may remain beside the old page.
        QCOMPARE(FilesBelow(f.folder.filePath("out")), QStringList{"page.htm"});
    }

    void theDialogWritesTheCurrentFolderOrAll()
    {
        Fixture f;
        SelectedItem view;
        view.current = f.Add(f.top, ItemType::Link, "a");
        f.doc->SetFavoriteTreeView(&view);
        // The view is a local object that the document points to. The guard is declared after it
        // and so runs before it is destroyed, even when a check returns early.
        const auto detach = qScopeGuard([&f] { f.doc->SetFavoriteTreeView(nullptr); });
        PutFile(f.folder.filePath("Template/a notes.txt"), "no template");
        PutFile(f.folder.filePath("Template/plain.txt"), Template());

        CHtmlOutputDlg dialog(*f.doc, f.folder.path());
        dialog.show();
        auto& list = ControlOf<QListWidget>(dialog, "テンプレート");
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.item(0)->text(), "plain");
        // Answers for three file dialogs in turn: no file, a name without extension, and a full
        // name. The first click on the button uses up none of them, as it ends with the request to
        // choose a template.
        const ModalOperator user(
            {ChooseFile({}), ChooseFile(f.folder.filePath("part")), ChooseFile(f.folder.filePath("all.html"))});

        ClickButton(dialog, "作成");
        QCOMPARE(f.messages.texts, QStringList{"テンプレートを選択してください。"});
        list.setCurrentRow(0);
        ClickButton(dialog, "作成");
        // Giving up the choice of a file leaves the dialog open for another attempt.
        QVERIFY(dialog.isVisible());

        ClickButton(dialog, "選択したアイテムをルートにする");
        ClickButton(dialog, "作成");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.messages.last.text, "リンク集を作成しました。");
        // The selected item is a link, so the folder around it becomes the root. The name given as
        // "part" has received the extension htm.
        QCOMPARE(FileBytes(f.folder.filePath("part.htm")), "[T:a;T]");

        dialog.show();
        ClickButton(dialog, "すべて作成");
        ClickButton(dialog, "作成");
        // With everything written, T is no longer the root but an ordinary folder with brackets,
        // and the link beside it appears too.
        QVERIFY(FileBytes(f.folder.filePath("all.html")).contains(":T(a;)T;outside;"));
    }
};

QUILLMERE_WIDGET_TEST_MAIN(HtmlGeneratorTest)
#include "html_generator_test.moc"
