#include "tests/support/document_fixture.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"
#include "written_by_hand.h"

#include <QSignalSpy>

using enum ItemType;

namespace {

const QString kOpenFailed = "ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。";

}  // namespace

class BookmarkFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DocumentFixture> f;
    QString m_path;

    BookmarkFile& File() { return f->doc->File(); }
    LinkTreeEx& Tree() { return f->doc->GetFavorites(); }
    bool Open(const QByteArray& bytes) { return File().OnOpenDocument(PutFile(m_path, bytes)); }
    bool OpenSmallCollection() { return Open(HandFile("QuillmereDocument", "1.0", SmallCollection())); }

private slots:
    void init()
    {
        f = std::make_unique<DocumentFixture>();
        m_path = f->folder.filePath("links.kbm");
    }

    void OpeningCompletesAndSortsTheTree()
    {
        f->doc->Settings().sortType = 1;
        f->doc->Settings().general = {};
        QVERIFY(OpenSmallCollection() && !File().IsModified());
        QCOMPARE(Outline(Tree()), "B F(A)");
        QVERIFY(Tree().Contains(kProxiesFolderId) && Tree().IsMarked(kRootId));
    }

    void TheOlderLayoutConvertsIntoItsOwnFile()
    {
        const QString previous = f->folder.filePath("previous.kbm");
        f->dialogs.savePath = previous;
        QVERIFY(File().Save());
        const QByteArray previousBytes = FileBytes(previous);
        f->doc->Settings().SetGeneral(General::SaveAtEveryChange, true);

        f->messages.answers = {Answer::Yes};
        QVERIFY(Open(HandFile("KnotwiseDocument", "2.0", SmallCollection())) && File().IsModified());
        QCOMPARE(Outline(Tree()), "F(A) B");
        QCOMPARE(Tree().Find(3)->GetIcon(), 0);
        QVERIFY(File().SaveModified());
        QVERIFY(FileBytes(m_path).startsWith("\x11QuillmereDocument\x03"
                                             "1.0" +
                                             Word(Tree().GetItemCount())));
        QCOMPARE(FileBytes(previous), previousBytes);
    }

    // Also when the file has been read ahead.
    void AFileThatDoesNotOpenIsNeverWritten()
    {
        const std::pair<QByteArray, int> cases[] = {
            {HandFile("QuillmereDocument", "1.0", SmallCollection()).chopped(1), 1},
            {HandFile("QuillmereDocument", "1.1", SmallCollection()), 2},
            {HandFile("KnotwiseDocument", "2.0", SmallCollection()), 2},
        };
        for (const bool ahead : {false, true}) {
            for (const auto& [bytes, messageCount] : cases) {
                QVERIFY(OpenSmallCollection());
                f->messages.texts.clear();
                f->messages.answers = {Answer::No};
                PutFile(m_path, bytes);
                if (ahead)
                    File().ReadAhead(m_path);
                QVERIFY(!File().OnOpenDocument(m_path, ahead));
                QCOMPARE(f->messages.texts.size(), messageCount);
                QCOMPARE(f->messages.last.text, kOpenFailed);
                QCOMPARE(Outline(Tree()), "");
                QVERIFY(Tree().Contains(kProxiesFolderId) && !File().Save());
                QCOMPARE(FileBytes(m_path), bytes);
            }
        }
    }

    // A file that is read ahead is taken as it is when it opens, and only by the open that asks for it.
    void AFileReadAheadOpensAsItIsThen()
    {
        f->doc->Settings().sortType = 1;
        f->doc->Settings().general = {};
        const QByteArray small = HandFile("QuillmereDocument", "1.0", SmallCollection());
        const QByteArray other = HandFile("QuillmereDocument", "1.0",
                                          {{.child = 2}, {.id = 2, .type = 2, .title = ShortText("C"), .parent = 1}});
        const QString otherPath = PutFile(f->folder.filePath("other.kbm"), other);
        const std::tuple<const char*, std::function<bool()>, QString, QString> cases[] = {
            {"unchanged", [&] { return File().OnOpenDocument(m_path, true); }, m_path, "B F(A)"},
            {"another file", [&] { return File().OnOpenDocument(otherPath, true); }, otherPath, "C"},
            {"rewritten",
             [&] {
                 PutFile(m_path, other);
                 return File().OnOpenDocument(m_path, true);
             },
             m_path, "C"},
            {"not asked for", [&] { return File().OnOpenDocument(m_path); }, m_path, "B F(A)"},
        };
        for (const auto& [name, open, path, outline] : cases) {
            File().OnNewDocument();
            PutFile(m_path, small);
            File().ReadAhead(m_path);
            QVERIFY2(open(), name);
            QCOMPARE(File().GetPathName(), QFileInfo(path).absoluteFilePath());
            QCOMPARE(Outline(Tree()), outline);
            QVERIFY(Tree().Contains(kProxiesFolderId) && Tree().IsMarked(kRootId) && !File().IsModified());
        }
        QCOMPARE(f->messages.texts.size(), 0);
        // One that is never opened ends with the document.
        File().ReadAhead(m_path);
        f->doc.reset();
    }

    void AMissingFileLeavesTheDocument()
    {
        QVERIFY(OpenSmallCollection() && !File().OnOpenDocument(m_path + "x"));
        QCOMPARE(f->messages.texts.size(), 1);
        QCOMPARE(Outline(Tree()), "F(A) B");
        QCOMPARE(File().GetPathName(), m_path);
    }

    void AnUntitledDocumentAsks()
    {
        File().SetModified();
        f->messages.answers = {Answer::Cancel, Answer::No, Answer::Yes, Answer::Yes};
        QVERIFY(!File().SaveModified());
        QVERIFY(File().SaveModified());
        QVERIFY(!File().SaveModified());  // no name was given
        f->dialogs.savePath = m_path;
        QVERIFY(File().SaveModified() && !File().IsModified() && QFile::exists(m_path));
    }

    void EveryChangeSavesWhenAskedTo()
    {
        QVERIFY(OpenSmallCollection());
        File().SetModified();
        QVERIFY(File().IsModified());
        f->doc->Settings().SetGeneral(General::SaveAtEveryChange, true);
        File().SetModified(true, false);
        QVERIFY(File().IsModified());
        File().SetModified();
        QVERIFY(!File().IsModified());
    }

    void TheFirstProxyEntryAppliesOnOpening()
    {
        LinkItem entry(Proxy, "mine", "*.jp");
        entry.SetProxyDefinition({{{"h", "8080"}}}, true, true);
        Tree().InsertItem(entry, kProxiesFolderId, kInsertFirst);
        f->dialogs.savePath = m_path;
        QSignalSpy applied(&f->doc->Opener(), &ItemOpener::ProxyApplied);
        QVERIFY(File().Save() && File().OnOpenDocument(m_path));
        QVERIFY(f->internet.GetProxy() == (ProxySetting{"h:8080", "*.jp;<local>"}));
        QCOMPARE(applied.takeLast()[1], "Proxy:h:8080");
        QVERIFY(File().IsModified());  // unlike a file that starts with the system's own settings
    }
};

QUILLMERE_TEST_MAIN(BookmarkFileTest)
#include "bookmark_file_test.moc"
