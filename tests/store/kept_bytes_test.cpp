// Texts that nobody changed go back into every format with the very bytes they came in, also bytes that mean no
// character or that another character would be written with.
#include "base/code_page.h"
#include "base/ini_profile.h"
#include "store/item_transfer.h"
#include "store/property_store.h"
#include "tests/support/document_fixture.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"
#include "written_by_hand.h"

#include <QMimeData>
#include <QStringDecoder>

namespace {

const QByteArray kTexts[] = {
    "\x80",                  // no character
    "a\xA0z",                // no character, between others
    "\xFD\xFE\xFF",          // no character
    "\x83\x41\x81",          // a lead byte cut off at the end
    "\x81 x",                // a lead byte before what cannot follow it
    "\x87\x90",              // a second code of a character that is written 81 E0
    "\xED\x40\xEE\xE0",      // second codes of characters that are written FA 5C and FB FC
    "\x87\x90\x41\x83\x41",  // such a code, then characters that the code page holds
    "\x83\x41\x92\x6E",      // plain text, for comparison
};

}  // namespace

class KeptBytesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DocumentFixture> f;

    QString Path(const QString& name) const { return f->folder.filePath(name); }

private slots:
    void init() { f = std::make_unique<DocumentFixture>(); }

    void BookmarkFile_data() { Texts(); }
    void BookmarkFile()
    {
        QFETCH(QByteArray, bytes);
        const HandRecord link{.id = 2, .type = 2, .title = ShortText(bytes), .parent = 1};
        QVERIFY(f->doc->File().OnOpenDocument(
            PutFile(Path("kept.kbm"), HandFile("QuillmereDocument", "1.0", {{.child = 2}, link}))));
        f->doc->GetFavorites().RecordVisit(2);  // a change elsewhere in the record
        QVERIFY(f->doc->File().Save());
        QVERIFY(FileBytes(Path("kept.kbm")).contains(ShortText(bytes) + ShortText("url") + ShortText("comment")));
    }

    void HistoryFile_data() { Texts(); }
    void HistoryFile()
    {
        QFETCH(QByteArray, bytes);
        const HandRecord day{
            .id = 2, .type = 1, .title = ShortText("day"), .child = 3, .parent = 1, .created = CurrentItemTime()};
        const HandRecord page{.id = 3, .type = 2, .title = ShortText(bytes), .parent = 2};
        PutFile(Path("history.dat"), HandFile("Quillmere History", "1.0", {{.child = 2}, day, page}));
        QVERIFY(f->doc->LoadHistory() && f->doc->SaveHistory());
        QVERIFY(FileBytes(Path("history.dat")).contains(page.Bytes(false)));
    }

    void IniFile_data() { Texts(); }
    void IniFile()
    {
        QFETCH(QByteArray, bytes);
        PutFile(Path("quillmere.ini"),
                "[Property]\r\nUserAgent=" + bytes + "\r\n[Startup URLs]\r\nURL1=" + bytes + "\r\n");
        IniProfile profile(Path("quillmere.ini"));
        CPropertyStore settings;
        settings.Load(profile, SystemLook{});
        settings.Save(profile);
        QVERIFY(profile.Flush());
        const QByteArray stored = FileBytes(Path("quillmere.ini"));
        QVERIFY2(stored.contains("\r\nUserAgent=" + bytes + "\r\n"), stored.toHex(' '));
        QVERIFY(stored.contains("\r\nURL1=" + bytes + "\r\n"));
    }

    // What is shown of a setting is what its bytes read as; the bytes go back unchanged.
    void IniFileShowsWhatTheBytesReadAs_data() { Texts(); }
    void IniFileShowsWhatTheBytesReadAs()
    {
        QFETCH(QByteArray, bytes);
        const QString path = PutFile(Path("quillmere.ini"),
                                     "[Recent Close Tabs]\r\nTitle1=" + bytes + "\r\nURL1=http://a/" + bytes + "\r\n");
        IniProfile profile(path);
        CPropertyStore settings;
        settings.Load(profile, SystemLook{});
        QCOMPARE(settings.GetRecentClosedTitle(0), cp932::Decode(bytes));
        settings.Save(profile);
        QVERIFY(profile.Flush());
        QVERIFY(FileBytes(path).contains("\r\nTitle1=" + bytes + "\r\nURL1=http://a/" + bytes + "\r\n"));
    }

    // A page's title whose units are no character, some of them in the block that kept bytes once took, makes the file
    // wide rather than bytes; what the file kept until then can then only be what it reads as.
    void PageTextsGoIntoTheIniFileAsUnits_data() { Units(); }
    void PageTextsGoIntoTheIniFileAsUnits()
    {
        QFETCH(QString, units);
        const QString path = PutFile(Path("quillmere.ini"), "[Property]\r\nUserAgent=\x87\x90\x80\r\n");
        IniProfile profile(path);
        CPropertyStore settings;
        settings.Load(profile, SystemLook{});
        settings.AddRecentClosed(units, "http://a/");
        settings.Save(profile);
        QVERIFY(profile.Flush());
        const QByteArray stored = FileBytes(path);
        QVERIFY2(stored.startsWith("\xFF\xFE"), stored.toHex(' '));
        const QString text = QStringDecoder(QStringDecoder::Utf16LE).decode(stored.mid(2));
        QVERIFY(text.contains("\r\nTitle1=" + units + "\r\n"));
        QVERIFY(text.contains(u"\r\nUserAgent=\u2252\uFFFD\r\n"_qs));
    }

    void ClipboardText_data() { Texts(); }
    void ClipboardText()
    {
        QFETCH(QByteArray, bytes);
        const auto record = [&](ItemId id) {
            const QByteArray counted = QByteArray::number(bytes.size()) + ':' + bytes + '\n';
            return "0\n" + QByteArray::number(id) + "\n2\n" + bytes + '\n' + counted + counted + "0\n112\n";
        };
        f->clipboard.data = std::make_unique<QMimeData>();
        f->clipboard.data->setData(kItemFormat, record(7) + '\0');
        LinkTreeEx& tree = f->doc->GetFavorites();
        QVERIFY(tree.Paste(kRootId));
        const ItemId pasted = tree.GetLastChild(kRootId);
        QVERIFY(tree.Copy({pasted}, pasted));
        QCOMPARE(f->clipboard.data->data(kItemFormat), record(pasted) + '\0');
        QVERIFY(!f->clipboard.data->hasFormat(kItemUtf8Format));

        // Beside an item that the code page cannot hold, which brings the UTF-8 format along.
        ItemRecord kept{0, 2, LinkItem(ItemType::Link, StoredText::FromBytes(bytes), StoredText::FromBytes(bytes))};
        ItemRecord wide{0, 3, LinkItem(ItemType::Link, QString::fromUtf8("\xF0\x9F\x8D\x99 ") + cp932::Decode(bytes))};
        QMimeData both;
        SetItemRecords(both, {kept, wide});
        QVERIFY(both.hasFormat(kItemUtf8Format));
        const QList<ItemRecord> read = GetItemRecords(both);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].item.StoredTitle().Encode(), bytes);
        QCOMPARE(read[0].item.StoredURL().Encode(), bytes);
        QVERIFY(read[1].item.GetTitle().startsWith(QString::fromUtf8("\xF0\x9F\x8D\x99 ")));
    }

    // An address goes to the plain text of a copy as it reads, and comes from another program's drag with the bytes
    // that it was given as; only a page that is opened gets them percent-encoded.
    void AddressesLeaveAndComeWithTheirBytes_data() { Texts(); }
    void AddressesLeaveAndComeWithTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        const QByteArray url = "http://a/" + bytes;
        const HandRecord link{.id = 2, .type = 2, .title = ShortText("t"), .url = ShortText(url), .parent = 1};
        QVERIFY(f->doc->File().OnOpenDocument(
            PutFile(Path("kept.kbm"), HandFile("QuillmereDocument", "1.0", {{.child = 2}, link}))));
        LinkTreeEx& tree = f->doc->GetFavorites();
        QVERIFY(tree.Copy({2}, 2));
        QCOMPARE(f->clipboard.data->text(), cp932::Decode(url) + '\n');

        QMimeData dropped;
        dropped.setData("UniformResourceLocator", url + '\0');
        const QList<OutsideLink> links = GetOutsideLinks(dropped);
        QCOMPARE(links.size(), 1);
        QCOMPARE(links[0].url.Encode(), url);
    }

    // A unit of an ini file in UTF-16 stays that unit through a save, also where it once stood for a byte.
    void IniFileKeepsUnits_data() { Units(); }
    void IniFileKeepsUnits()
    {
        QFETCH(QString, units);
        const auto wideText = [](const QString& path) {
            const QByteArray bytes = FileBytes(path);
            return bytes.startsWith("\xFF\xFE") ? QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2))
                                                : QString("(not UTF-16) " + bytes.toHex(' '));
        };
        const QString wide = "[Property]\r\nUserAgent=" + units + "\r\n";
        PutFile(Path("wide.ini"), "\xFF\xFE" + QByteArray(QStringEncoder(QStringEncoder::Utf16LE).encode(wide)));
        {
            IniProfile profile(Path("wide.ini"));
            QCOMPARE(profile.GetString("Property", "UserAgent"), units);
            profile.WriteInt("Property", "Other", 1);
            QVERIFY(profile.Flush());
        }
        QVERIFY(wideText(Path("wide.ini")).startsWith(wide));
    }

    // Units that are no character, some of them in the block that kept bytes once took, are neither written as bytes
    // nor lost, through files and through each clipboard format.
    void UnitsThatCameWideStayWide_data() { Units(); }
    void UnitsThatCameWideStayWide()
    {
        QFETCH(QString, units);
        QByteArray wide = "\xFF" + Word(0xFFFE) + char(units.size());
        for (const QChar unit : units)
            wide += Word(unit.unicode());
        const HandRecord link{.id = 2, .type = 2, .title = wide, .parent = 1};
        QVERIFY(f->doc->File().OnOpenDocument(
            PutFile(Path("wide.kbm"), HandFile("QuillmereDocument", "1.0", {{.child = 2}, link}))));
        LinkTreeEx& tree = f->doc->GetFavorites();
        QCOMPARE(tree.GetTitle(2), units);
        tree.RecordVisit(2);
        QVERIFY(f->doc->File().Save());
        QVERIFY(FileBytes(Path("wide.kbm")).contains(wide + ShortText("url")));

        LinkItem item = *tree.Find(2);
        item.SetURL(units);
        item.SetComment(units);
        tree.SetItem(2, item);
        QVERIFY(tree.Copy({2}, 2));
        const QList<ItemRecord> read = GetItemRecords(*f->clipboard.data);
        QCOMPARE(read.size(), 1);
        for (const StoredText* text :
             {&read[0].item.StoredTitle(), &read[0].item.StoredURL(), &read[0].item.StoredComment()})
            QVERIFY(*text == StoredText(units));
    }

private:
    static void Units()
    {
        QTest::addColumn<QString>("units");
        const auto units = [](std::initializer_list<char16_t> list) {
            return QString(reinterpret_cast<const QChar*>(std::data(list)), qsizetype(list.size()));
        };
        QTest::newRow("DC80 C") << units({0xDC80, 'C'});
        QTest::newRow("DC87 DC90") << units({0xDC87, 0xDC90});  // 87 90 would read as another character
        QTest::newRow("41 D800 42") << units({'A', 0xD800, 'B'});
    }

    static void Texts()
    {
        QTest::addColumn<QByteArray>("bytes");
        for (const QByteArray& bytes : kTexts)
            QTest::newRow(bytes.toHex(' ').constData()) << bytes;
    }
};

QUILLMERE_TEST_MAIN(KeptBytesTest)
#include "kept_bytes_test.moc"
