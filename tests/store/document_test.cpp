#include "tests/support/document_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"
#include "written_by_hand.h"

using enum ItemType;

class DocumentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DocumentFixture> f;
    QString m_path;

    LinkTreeEx& Tree() { return f->doc->GetFavorites(); }
    BookmarkFile& File() { return f->doc->File(); }
    bool OpenSmallCollection()
    {
        return File().OnOpenDocument(PutFile(m_path, HandFile("QuillmereDocument", "1.0", SmallCollection())));
    }

private slots:
    void init()
    {
        f = std::make_unique<DocumentFixture>();
        m_path = f->folder.filePath("links.kbm");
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
        File().SetModified();

        std::optional<FullDisk> full(std::in_place);
        const QList<bool> saved{File().SaveModified(), f->doc->SaveHistory(), f->doc->SaveSettings()};
        full.reset();
        QCOMPARE(saved, QList<bool>(3, false));
        QCOMPARE(f->messages.texts.size(), 3);
        QCOMPARE(contents(), before);

        QVERIFY(File().IsModified() && File().SaveModified() && File().OnOpenDocument(m_path));
        QCOMPARE(Outline(Tree()), "F(A) B new");
    }

    // An ini file that cannot be opened has been told of at the start, and is left as it is: saving into it fails, but
    // says nothing more, at the end or after the options.
    void SettingsLeftAloneFailToSaveWithoutAWord()
    {
        QDir(f->folder.path()).mkdir("left.ini");
        IniProfile left(f->folder.filePath("left.ini"));
        QVERIFY(left.IsLeftAlone() && !f->profile.IsLeftAlone());
        {
            CQuilDoc doc({left, f->registry, f->internet, f->messages, f->sheets, f->clipboard, f->browsers},
                         SystemLook{}, f->folder.path());
            QVERIFY(!doc.SaveSettings());
        }
        QCOMPARE(f->messages.texts, QStringList());
        QVERIFY(QFileInfo(f->folder.filePath("left.ini")).isDir());
    }

    // The window, with its dialogs and tabs, is made after the document and goes before it.
    void WithoutAWindowNothingIsAskedAndNothingSaved()
    {
        f->doc->AttachDialogs(nullptr);
        f->dialogs.savePath = m_path;
        f->dialogs.urlListAccepted = true;
        File().SetModified();
        for (const Command command :
             {Command::SaveFileAs, Command::GetUrl, Command::ExportFavorites, Command::Options, Command::UnloadPage})
            QVERIFY(f->doc->Commands().Execute(command));
        QVERIFY(File().IsModified() && !QFile::exists(m_path));
        f->messages.answers = {Answer::Yes};
        QVERIFY(!File().SaveModified());
    }

    // A link that opens nowhere must not count as opened: no visit is filed, and a folder stops at its first link.
    void WithoutTabsNoLinkIsOpened()
    {
        f->doc->AttachTabHost(nullptr);
        const ItemId folder = f->Add(kRootId, Folder, "F");
        const ItemId link = f->Add(folder, Link, "L", "http://a.test/");
        QVERIFY(!f->doc->OpenItem(Tree(), link, false));
        QVERIFY(!f->doc->OpenItem(Tree(), folder, false));
        QCOMPARE(Tree().Find(link)->GetVisitCount(), 0);
    }

    // Opening counts as a change, unless the caller says otherwise.
    void OpeningAnItemMarksTheFavorites()
    {
        const ItemId link = f->Add(kRootId, Link, "L", "u");
        f->doc->OpenItem(Tree(), link, false, false, CQuilDoc::OpenMark::Nothing);
        QVERIFY(!File().IsModified());
        f->doc->OpenItem(Tree(), kRootId, false);
        QVERIFY(File().IsModified());
    }
};

QUILLMERE_TEST_MAIN(DocumentTest)
#include "document_test.moc"
