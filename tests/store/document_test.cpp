#include "tests/support/document_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"
#include "written_by_hand.h"

#include <QSignalSpy>

using enum ItemType;

namespace {

const QString kOpenFailed = "ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。";

}  // namespace

class DocumentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DocumentFixture> f;
    QString m_path;

    LinkTreeEx& Tree() { return f->doc->GetFavorites(); }
    bool Open(const QByteArray& bytes) { return f->doc->OnOpenDocument(PutFile(m_path, bytes)); }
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
        QVERIFY(OpenSmallCollection() && !f->doc->IsModified());
        QCOMPARE(Outline(Tree()), "B F(A)");
        QVERIFY(Tree().Contains(kProxiesFolderId) && Tree().IsMarked(kRootId));
    }

    void TheOlderLayoutConvertsIntoItsOwnFile()
    {
        const QString previous = f->folder.filePath("previous.kbm");
        f->dialogs.savePath = previous;
        QVERIFY(f->doc->Save());
        const QByteArray previousBytes = FileBytes(previous);
        f->doc->Settings().SetGeneral(General::SaveAtEveryChange, true);

        f->messages.answers = {Answer::Yes};
        QVERIFY(Open(HandFile("KnotwiseDocument", "2.0", SmallCollection())) && f->doc->IsModified());
        QCOMPARE(Outline(Tree()), "F(A) B");
        QCOMPARE(Tree().Find(3)->GetIcon(), 0);
        QVERIFY(f->doc->SaveModified());
        QVERIFY(FileBytes(m_path).startsWith("\x11QuillmereDocument\x03"
                                             "1.0" +
                                             Word(Tree().GetItemCount())));
        QCOMPARE(FileBytes(previous), previousBytes);
    }

    void AFileThatDoesNotOpenIsNeverWritten()
    {
        const std::pair<QByteArray, int> cases[] = {
            {HandFile("QuillmereDocument", "1.0", SmallCollection()).chopped(1), 1},
            {HandFile("QuillmereDocument", "1.1", SmallCollection()), 2},
            {HandFile("KnotwiseDocument", "2.0", SmallCollection()), 2},
        };
        for (const auto& [bytes, messageCount] : cases) {
            QVERIFY(OpenSmallCollection());
            f->messages.texts.clear();
            f->messages.answers = {Answer::No};
            QVERIFY(!Open(bytes));
            QCOMPARE(f->messages.texts.size(), messageCount);
            QCOMPARE(f->messages.last.text, kOpenFailed);
            QCOMPARE(Outline(Tree()), "");
            QVERIFY(Tree().Contains(kProxiesFolderId) && !f->doc->Save());
            QCOMPARE(FileBytes(m_path), bytes);
        }
    }

    void AMissingFileLeavesTheDocument()
    {
        QVERIFY(OpenSmallCollection() && !f->doc->OnOpenDocument(m_path + "x"));
        QCOMPARE(f->messages.texts.size(), 1);
        QCOMPARE(Outline(Tree()), "F(A) B");
        QCOMPARE(f->doc->GetPathName(), m_path);
    }

    void AFailedSaveIsReportedAndKeepsTheOldFiles()
    {
        QVERIFY(OpenSmallCollection() && f->doc->SaveHistory() && f->doc->SaveSettings());
        const auto contents = [this] {
            QByteArrayList all;
            for (const QString& name : FilesBelow(f->folder.path()))
                all << FileBytes(f->folder.filePath(name));
            return all;
        };
        const QByteArrayList before = contents();
        f->Add(kRootId, Link, "new");
        f->doc->SetModified();

        std::optional<FullDisk> full(std::in_place);
        const QList<bool> saved{f->doc->SaveModified(), f->doc->SaveHistory(), f->doc->SaveSettings()};
        full.reset();
        QCOMPARE(saved, QList<bool>(3, false));
        QCOMPARE(f->messages.texts.size(), 3);
        QCOMPARE(contents(), before);

        QVERIFY(f->doc->IsModified() && f->doc->SaveModified() && f->doc->OnOpenDocument(m_path));
        QCOMPARE(Outline(Tree()), "F(A) B new");
    }

    void AnUntitledDocumentAsks()
    {
        f->doc->SetModified();
        f->messages.answers = {Answer::Cancel, Answer::No, Answer::Yes, Answer::Yes};
        QVERIFY(!f->doc->SaveModified());
        QVERIFY(f->doc->SaveModified());
        QVERIFY(!f->doc->SaveModified());  // no name was given
        f->dialogs.savePath = m_path;
        QVERIFY(f->doc->SaveModified() && !f->doc->IsModified() && QFile::exists(m_path));
    }

    // The window, with its dialogs and tabs, is made after the document and goes before it.
    void WithoutAWindowNothingIsAskedAndNothingSaved()
    {
        f->doc->AttachDialogs(nullptr);
        f->dialogs.savePath = m_path;
        f->dialogs.urlListAccepted = true;
        f->doc->SetModified();
        for (const Command command :
             {Command::SaveFileAs, Command::GetUrl, Command::ExportFavorites, Command::Options, Command::UnloadPage})
            QVERIFY(f->doc->Commands().Execute(command));
        QVERIFY(f->doc->IsModified() && !QFile::exists(m_path));
        f->messages.answers = {Answer::Yes};
        QVERIFY(!f->doc->SaveModified());
    }

    void EveryChangeSavesWhenAskedTo()
    {
        QVERIFY(OpenSmallCollection());
        f->doc->SetModified();
        QVERIFY(f->doc->IsModified());
        f->doc->Settings().SetGeneral(General::SaveAtEveryChange, true);
        f->doc->SetModified(true, false);
        QVERIFY(f->doc->IsModified());
        f->doc->SetModified();
        QVERIFY(!f->doc->IsModified());
    }

    void AFolderOpensItsOwnLinks()
    {
        FakeTabHost tabs;
        f->doc->AttachTabHost(&tabs);
        f->Add(kRootId, Link, "A", "a");
        const ItemId folder = f->Add(kRootId, Folder, "B");
        f->Add(folder, Link, "inner", "inner");
        f->Add(kRootId, Link, "C", "c");
        f->doc->OpenItem(Tree(), kRootId, false);

        QCOMPARE(tabs.opened.size(), 2);
        const auto& [first, second] = std::tie(tabs.opened[0], tabs.opened[1]);
        QVERIFY(first.first == "a" && first.second.newTab && !first.second.forceNew);
        QVERIFY(second.first == "c" && second.second.forceNew);
        QCOMPARE(Tree().Find(folder)->GetVisitCount(), 1);
        QVERIFY(f->doc->IsModified());

        tabs.full = true;
        f->doc->OpenItem(Tree(), kRootId, false);
        QCOMPARE(tabs.opened.size(), 3);  // one refusal ends it
    }

    void OutsideBrowsersGetFavoritesAndWebAddressesOnly()
    {
        const ItemId link = f->Add(kRootId, Link, "L", "u");
        for (const int choice : {1, 2, 3, 4}) {
            f->doc->Settings().useBrowser = BrowserChoice(choice);
            f->doc->OpenItem(Tree(), link, true);
            f->doc->OpenItem(Tree(), link, false);
        }
        QCOMPARE(f->browsers.calls.join(','),
                 "shell-shown u,shell u,explorer u,explorer-dde u,netscape u,netscape-dde u");

        FakeTabHost tabs;
        f->doc->AttachTabHost(&tabs);
        f->doc->Settings().useBrowser = BrowserChoice::DefaultBrowser;
        LinkTreeEx& extracted = f->doc->GetLinkExtractTree();
        f->doc->OpenItem(extracted, extracted.InsertItem({Link, "x", "/bin/sh"}, kRootId, kInsertLast), false);
        QCOMPARE(f->browsers.calls.size(), 6);
        QVERIFY(tabs.opened.size() == 1 && !tabs.opened[0].second.mayStartPrograms);
    }

    void ProxyEntriesSwitchAndTheFirstAppliesOnOpening()
    {
        LinkItem entry(Proxy, "mine", "*.jp");
        entry.SetProxyDefinition({{{"h", "8080"}}}, true, true);
        Tree().InsertItem(entry, kProxiesFolderId, kInsertFirst);
        f->dialogs.savePath = m_path;
        QSignalSpy applied(f->doc.get(), &CQuilDoc::ProxyApplied);
        QVERIFY(f->doc->Save() && f->doc->OnOpenDocument(m_path));
        QVERIFY(f->internet.GetProxy() == (ProxySetting{"h:8080", "*.jp;<local>"}));
        QCOMPARE(applied.takeLast()[1], "Proxy:h:8080");

        const std::vector<ItemId> entries = Tree().GetChildren(kProxiesFolderId);
        qputenv("http_proxy", "http://system:3128/");
        f->doc->OpenItem(Tree(), entries[1], false);
        qunsetenv("http_proxy");
        QVERIFY(f->internet.GetProxy().list.contains("system:3128"));

        f->doc->OpenItem(Tree(), entries[2], false);
        QVERIFY(f->internet.GetProxy() == ProxySetting());
        QCOMPARE(applied.takeLast()[1], "");
    }
};

QUILLMERE_TEST_MAIN(DocumentTest)
#include "document_test.moc"
