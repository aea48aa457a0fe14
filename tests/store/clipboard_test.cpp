/*
 * Copies, cuts and pastes items of the favorites through the fixture's clipboard, then checks the
 * bytes offered and the tree that results. Qt runs init() before each test, so no tree or
 * clipboard carries over. Copy and Cut fill f->clipboard.data, Offer() puts another program's data
 * there, and Paste reads what it finds. Trees are compared as an Outline, which puts a folder's
 * children in parentheses.
 */
#include "tests/support/document_fixture.h"
#include "tests/support/test_main.h"

using enum ItemType;

class ClipboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DocumentFixture> f;

    LinkTreeEx& Tree() { return f->doc->GetFavorites(); }
    // Replaces whatever was on the clipboard, so the reference holds until the next Offer or copy.
    QMimeData& Offer() { return *(f->clipboard.data = std::make_unique<QMimeData>()); }
    // The parent must have a child, since the result of Find is dereferenced unchecked.
    const LinkItem& LastOf(ItemId parent) { return *Tree().Find(Tree().GetLastChild(parent)); }

private slots:
    void init() { f = std::make_unique<DocumentFixture>(); }

    void TheThreeFormats()
    {
        Tree().InsertItem({Folder, "New\ns"}, kRootId, kInsertLast, 65300);
        Tree().InsertItem({Link, "ア", "http://a/\nb"}, 65300, kInsertLast, 65301);
        f->doc->SourceTag().SetWindowHandle(0xAB);
        QVERIFY(Tree().Copy({65300}, 42));

        const QMimeData& data = *f->clipboard.data;
        QCOMPARE(data.data(kItemFormat), QByteArray("0\n65300\n1\nNew s\n0:\n0:\n0\n112\n"
                                                    "1\n65301\n2\n\x83\x41\n11:http://a/\nb\n0:\n0\n112\n") +
                                             '\0');
        QVERIFY(!data.hasFormat(kItemUtf8Format));
        QCOMPARE(data.text(), "http://a/\nb\n");
        // The tag starts with the 42 given to Copy, then the window handle 0xAB as eight hex
        // digits.
        QVERIFY(data.data(kSourceTagFormat).startsWith("42:000000AB1"));
    }

    // A title travels on one line, and its kept bytes and the trail bytes of its characters stay as they are.
    void ATitleKeepsItsBytesOnItsLine()
    {
        Tree().InsertItem({Link, StoredText::FromBytes("\x80\x83\x5c\n\x5c"), "u"}, kRootId, kInsertLast, 65300);
        QVERIFY(Tree().Copy({65300}, 42));
        QVERIFY(f->clipboard.data->data(kItemFormat).startsWith("0\n65300\n2\n\x80\x83\x5c \x5c\n1:u\n"));
    }

    void PastingKeepsShapeAndText()
    {
        const ItemId a = f->Add(kRootId, Folder, "A");
        f->Add(f->Add(a, Folder, "B"), Link, "😀");
        f->Add(a, Link, "D");
        const ItemId e = f->Add(kRootId, Link, "E");
        const ItemId target = f->Add(kRootId, Link, "target");
        f->Add(kRootId, Link, "end");
        QVERIFY(!Tree().Cut({a, kRootId}, kRootId) && !f->clipboard.data);
        // The order given to Cut counts, not that of the tree: E lands before A, both right behind
        // the target link.
        QVERIFY(Tree().Cut({e, a}, kRootId) && Tree().Paste(target));
        QCOMPARE(Outline(Tree()), "target E A(B(😀) D) end");
        QVERIFY(!Tree().Paste(kProxiesFolderId));
    }

    void OnlyTheVeryItemLendsItsOtherFields()
    {
        LinkItem item(Link, "L", "http://a/");
        item.SetIcon(7);
        const ItemId id = Tree().InsertItem(item, kRootId, kInsertLast);
        QVERIFY(Tree().Copy({id}, id) && Tree().Paste(kRootId));
        QCOMPARE(LastOf(kRootId).GetIcon(), 7);

        // With the original gone and its id taken by an item of another title, the paste has just
        // the clipboard's fields, so the icon falls back from 7 to 0.
        Tree().DeleteItem(id);
        item.SetTitle("heir of the id");
        Tree().InsertItem(item, kRootId, kInsertLast, id);
        QVERIFY(Tree().Paste(kRootId));
        QCOMPARE(LastOf(kRootId).GetTitle(), "L");
        QCOMPARE(LastOf(kRootId).GetIcon(), 0);

        QVERIFY(Tree().Copy({id}, id) && Tree().IsFromThisTree(*f->clipboard.data));
        QVERIFY(!f->doc->GetHistory().IsFromThisTree(*f->clipboard.data));
        f->doc->File().OnNewDocument();
        QVERIFY(!Tree().IsFromThisTree(*f->clipboard.data));
    }

    void ReadingStopsAtABrokenRecord()
    {
        const QByteArray good = "0\n5\n2\nok\n1:u\n0:\n0\n112\n";
        // The second record has a count beyond the data, a negative count, an end after its type,
        // or no number at all.
        for (const char* rest : {"0\n6\n2\nx\n999:u\n0:\n0\n112\n", "0\n6\n2\nx\n-4:u\n0:\n0\n112\n", "0\n6\n2", "?"}) {
            f->doc->File().OnNewDocument();
            Offer().setData(kItemFormat, good + rest);
            Tree().Paste(kRootId);
            QCOMPARE(Outline(Tree()), "ok");
        }
    }

    void PlainLinesBecomeLinksOrProxies()
    {
        Offer().setText("one\ntwo\r\n\n three ");
        QVERIFY(Tree().Paste(kRootId) && Tree().Paste(Tree().GetChild(kRootId)));
        // The second paste targets "one" and puts its lines right behind it in reverse: one,
        // (three two one), two three.
        QCOMPARE(Outline(Tree()), "one three two one two three");

        const QString rest = ";https=:;ftp=:;gopher=:;socks=:;;UseSameProxy;";
        const std::pair<QString, QString> lines[] = {
            {"h:80", "http=h:80" + rest}, {"h", "http=h:" + rest}, {"x;http=h:80", "x;http=h:80"}};
        // A bare host fills the http part of a full definition, while a line that has "http="
        // stays as written; the title is the http host without its port.
        for (const auto& [line, definition] : lines) {
            Offer().setText(line);
            QVERIFY(Tree().Paste(kProxiesFolderId));
            QCOMPARE(LastOf(kProxiesFolderId).GetTitle(), "h");
            QCOMPARE(LastOf(kProxiesFolderId).GetComment(), definition);
        }
    }
};

QUILLMERE_TEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
