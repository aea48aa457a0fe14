#include "store/favorites_importer.h"
#include "tests/support/document_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"

using enum ItemType;

namespace {

struct FixedSelection : CurrentItemView {
    ItemId GetCurrentItem() const override { return current; }
    void SetCurrentItem(ItemId id) override { current = id; }
    void SaveExpandState() override {}

    ItemId current = kRootId;
};

}  // namespace

class ShortcutsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DocumentFixture> f;
    FixedSelection m_selection;
    QDir m_folder;

    QString Export(ExportChoice choice)
    {
        f->dialogs.exportChoice = choice;
        f->doc->Commands().Execute(Command::ExportFavorites);
        return f->messages.last.text;
    }

private slots:
    void init()
    {
        f = std::make_unique<DocumentFixture>();
        m_selection.current = kRootId;
        f->doc->SetFavoriteTreeView(&m_selection);
        m_folder = f->folder.filePath("chosen");
        QVERIFY(m_folder.mkpath("."));
        f->dialogs.folder = m_folder.path();
    }

    void ImportTakesShortcutsAndFolders()
    {
        for (const char* name : {"a.url", "b.URL", "x.Url", "notes.txt", "Sub/c.url"})
            PutFile(m_folder.filePath(name), "[DEFAULT]\r\nURL=no\r\n[InternetShortcut]\r\nURL=http://site/\r\n");
        QVERIFY(QFile::link(m_folder.path(), m_folder.filePath("Sub/circle")));
        m_selection.current = f->Add(kRootId, Link, "old");

        f->doc->Commands().Execute(Command::ImportFavoritesFrom);
        const LinkTreeEx& tree = f->doc->GetFavorites();
        QCOMPARE(Outline(tree), "Sub(c) b a old");
        QCOMPARE(tree.GetURL(tree.GetPrev(m_selection.current)), "http://site/");
        QVERIFY(f->doc->File().IsModified());

        m_selection.current = kSettingsRootId;
        f->doc->Commands().Execute(Command::ImportFavoritesFrom);
        QCOMPARE(f->messages.last.text, "このフォルダにはインポートできません。");
    }

    void AutomaticImportNeedsAFavoritesFolder()
    {
        PutFile(QDir::home().filePath("Documents/letter.txt"), {});
        f->doc->Commands().Execute(Command::ImportFavorites);
        QCOMPARE(f->messages.last.text, "お気に入りフォルダが見つかりません。\nインポートに失敗しました。");
        QCOMPARE(Outline(f->doc->GetFavorites()), "");

        PutFile(QDir::home().filePath("Favorites/a.url"), {});
        f->doc->Commands().Execute(Command::ImportFavorites);
        QCOMPARE(Outline(f->doc->GetFavorites()), "a");
    }

    void ExportLosesNoItemAndStaysInsideTheFolder()
    {
        f->Add(kRootId, Link, "a/b:c", "http://one/\r\nIconFile=evil");
        f->Add(kRootId, Link, "a b c", "http://two/é");
        f->Add(f->Add(kRootId, Folder, ".."), Link, "", "http://three/");
        QCOMPARE(Export({.leaveOutTopFolder = true}), "エクスポート完了しました。");

        QCOMPARE(FilesBelow(f->folder.path()),
                 QStringList({"chosen/_../_.url", "chosen/a b c (2).url", "chosen/a b c.url"}));
        QCOMPARE(FileBytes(m_folder.filePath("a b c.url")).count('\n'), 2);
        QCOMPARE(CFavoritesImporter::ReadShortcut(m_folder.filePath("a b c (2).url")).Shown(), "http://two/é");
    }

    // Titles that differ in what is no character of theirs are written as one name on disk, yet each link keeps a
    // file of its own.
    void ExportGivesLinksWhoseNamesMeetOnDiskFilesOfTheirOwn()
    {
        LinkTreeEx& tree = f->doc->GetFavorites();
        const StoredText titles[] = {StoredText::FromBytes("\x80"), StoredText::FromBytes("\x81"),
                                     QString(QChar(0xDC80)), QString(QChar(0xDC81))};
        for (int i = 0; i < 4; ++i)
            tree.InsertItem(LinkItem(Link, titles[i], "http://" + QString::number(i) + '/'), kRootId, kInsertLast);
        QCOMPARE(Export({.leaveOutTopFolder = true}), "エクスポート完了しました。");
        const QStringList files = FilesBelow(m_folder.path());
        QCOMPARE(files.size(), 4);
        QStringList urls;
        for (const QString& file : files)
            urls << CFavoritesImporter::ReadShortcut(m_folder.filePath(file)).Shown();
        urls.sort();
        QCOMPARE(urls, QStringList({"http://0/", "http://1/", "http://2/", "http://3/"}));
    }

    // An address that holds bytes which read as no character goes into its shortcut as those bytes, and comes back.
    void AddressesKeepTheirBytesThroughShortcuts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const QByteArray bytes : {"\x80", "\x81 x", "\x87\x90"})
            QTest::newRow(bytes.toHex(' ').constData()) << bytes;
    }
    void AddressesKeepTheirBytesThroughShortcuts()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray url = "http://a/" + bytes;
        LinkTreeEx& tree = f->doc->GetFavorites();
        tree.InsertItem(LinkItem(Link, "t", StoredText::FromBytes(url)), kRootId, kInsertLast);
        QCOMPARE(Export({.leaveOutTopFolder = true}), "エクスポート完了しました。");
        QCOMPARE(FileBytes(m_folder.filePath("t.url")), "[InternetShortcut]\r\nURL=" + url + "\r\n");

        m_selection.current = f->Add(kRootId, Folder, "in");
        f->doc->Commands().Execute(Command::ImportFavoritesFrom);
        const ItemId imported = tree.GetChild(m_selection.current);
        QCOMPARE(tree.GetTitle(imported), "t");
        QCOMPARE(tree.Find(imported)->StoredURL().Encode(), url);
    }

    // The bound is on the bytes of the file, so kept bytes count one each and a character is never split.
    void AnAddressWithinTheBoundComesBackWhole_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("read");
        const QByteArray start = "http://a.test/";
        const QByteArray kept = start + QByteArray(700, '\x80');
        const QByteArray longest = start + QByteArray(2047 - start.size(), '\x80');
        const QByteArray japanese = start + QByteArray(2046 - start.size(), 'x') + "\x95\x5c";
        QTest::newRow("kept bytes") << kept << kept;
        QTest::newRow("kept bytes to the bound") << longest << longest;
        QTest::newRow("kept bytes beyond it") << longest + "\x80" << longest;
        QTest::newRow("a pair across it") << japanese << japanese.chopped(2);
        QTest::newRow("kept bytes beside a pair") << kept + "\x95\x5c" << kept + "\x95\x5c";
    }
    void AnAddressWithinTheBoundComesBackWhole()
    {
        QFETCH(QByteArray, url);
        const QString path = PutFile(m_folder.filePath("t.url"), "[InternetShortcut]\r\nURL=" + url + "\r\n");
        QTEST(CFavoritesImporter::ReadShortcut(path).Encode().value_or("none"), "read");
    }

    void ExportReportsWhatItCannotWrite()
    {
        const QString failed = "エクスポートに失敗しました。";
        m_selection.current = f->Add(kLinkBarFolderId, Link, "button", "http://a/");
        QCOMPARE(Export({.currentFolderOnly = true}), failed);
        QVERIFY(m_folder.mkdir("button.url"));
        QCOMPARE(Export({.currentFolderOnly = true, .leaveOutTopFolder = true}),
                 failed + '\n' + m_folder.filePath("button.url"));
        QVERIFY(m_folder.rmdir("button.url"));
        QVERIFY(Export({.currentFolderOnly = true, .leaveOutTopFolder = true}) != failed);
        QCOMPARE(FilesBelow(m_folder.path()), QStringList{"button.url"});

        // On a full disk the file that is there stays, and no stump of a new one is left.
        const FullDisk full;
        QVERIFY(!CFavoritesImporter::WriteShortcut(m_folder.filePath("button.url"), "http://b/"));
        QVERIFY(!CFavoritesImporter::WriteShortcut(m_folder.filePath("new.url"), "http://b/"));
        QCOMPARE(FilesBelow(m_folder.path()), QStringList{"button.url"});
        QCOMPARE(CFavoritesImporter::ReadShortcut(m_folder.filePath("button.url")).Shown(), "http://a/");
    }
};

QUILLMERE_TEST_MAIN(ShortcutsTest)
#include "shortcuts_test.moc"
