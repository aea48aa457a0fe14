/*
 * Checks that a settings file is read whatever its encoding and line ends, and that writing
 * changes no more of it than asked. The tests lay bytes at a path, open an IniProfile on it,
 * change values and compare what Flush leaves on the disk. A file that is no text is set aside
 * under a name with ".damaged" before it is replaced, while a path that cannot be opened is left
 * alone and Flush fails.
 */
#include "base/code_page.h"
#include "base/ini_profile.h"
#include "tests/support/own_process.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"

#include <QStringEncoder>

#include <filesystem>
#include <sys/stat.h>

namespace {

std::filesystem::perms ModeOf(const QString& path)
{
    return std::filesystem::status(path.toStdString()).permissions();
}

// Mode 0600. The comparison is exact, so a single bit more for the group or others fails.
constexpr auto kOwnerFile = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

}  // namespace

class IniProfileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Made from m_folder, which must therefore be declared before it, as members are initialized
    // in the order of their declaration.
    const QString m_path = m_folder.filePath("test.ini");

private slots:
    // Qt Test calls this before each test. The folder is shared, so settings and ".damaged" copies
    // of the test before have to go. Folders are not removed here: a test that makes one at m_path
    // deletes it itself.
    void init()
    {
        for (const QString& name : QDir(m_folder.path()).entryList(QDir::Files))
            QFile::remove(m_folder.filePath(name));
    }

    void ReadsTheDialect()
    {
        // Names match in any case, and spaces around names and values are dropped unless quotes
        // hold them. Of two equal names the first wins, and its number ends at the first character
        // that is no digit, so "-12px" gives -12. The second byte of 表 in code page 932 is 5C, a
        // backslash, which must not be taken for one.
        const IniProfile profile(PutFile(m_path, "; note\r\n[My Section]\r\n Path = C:\\a b,c \r\nQuoted=\" x \"\n"
                                                 "Number=-12px\r\nNumber=7\r\nName=\x95\x5C\r\n"));
        QCOMPARE(profile.GetString("my section", "PATH"), "C:\\a b,c");
        QCOMPARE(profile.GetString("My Section", "Quoted"), " x ");
        QCOMPARE(profile.GetString("My Section", "Name"), "表");
        QCOMPARE(profile.GetInt("My Section", "Number", 1), -12);
        QCOMPARE(profile.GetInt("My Section", "Missing", 1), 1);
    }

    void KeepsUnknownLinesInTheirOrder()
    {
        // The changed value keeps its place, the deleted line goes, and the new one joins the end
        // of its section, before [A]. The comment and the odd line stay, and so does the section's
        // spelling, though it is written to as "b".
        IniProfile profile(PutFile(m_path, "; note\r\n[B]\r\nodd line\r\nx=1\r\ny=2\r\n[A]\r\nz=3\r\n"));
        profile.WriteInt("b", "x", -5);
        profile.DeleteValue("B", "Y");
        profile.WriteString("B", "new", "a\\b, c");
        QVERIFY(profile.Flush());
        QCOMPARE(FileBytes(m_path), "; note\r\n[B]\r\nodd line\r\nx=-5\r\nnew=a\\b, c\r\n[A]\r\nz=3\r\n");
    }

    void ValuesComeBackAndAddNoLines()
    {
        IniProfile written(m_path);
        // The reader trims spaces and strips quotes, so the first two values come back only if the
        // writer guards them. The last two characters tested, 😀 and 한, have no code in code page
        // 932.
        const QStringList values{" padded ", "\"quoted\"", "😀 한", "a=b;c"};
        for (const QString& value : values)
            written.WriteString("S", QString::number(values.indexOf(value)), value);
        // Without care the line breaks would start a section of their own and set OpenFile in it.
        written.WriteString("S", "Title", "x\r\n[Property]\r\nOpenFile=evil");
        QVERIFY(written.Flush());

        // FF FE marks UTF-16 little-endian, which the file needs for the values that code page 932
        // cannot hold.
        QVERIFY(FileBytes(m_path).startsWith("\xFF\xFE"));
        const IniProfile read(m_path);
        for (const QString& value : values)
            QCOMPARE(read.GetString("S", QString::number(values.indexOf(value))), value);
        QCOMPARE(read.GetString("Property", "OpenFile"), "");
    }

    void ReadsUtf16WithoutMarkAndEveryLineEnd()
    {
        // In UTF-16 the zero byte of a Latin letter is its high one, but 一 is U+4E00 and the wide
        // space U+3000, where the low byte is zero. Telling the byte order by the place of the
        // zeros must cope with both.
        const QString text = QStringLiteral("; 設定\n[Property]\nMaxTabNum=77\nUserAgent=一\u3000表\n\n[Other]\nx=1\n");
        const auto utf16 = [&](QStringConverter::Encoding encoding, const QString& lines) {
            // Without a flag that asks for it, QStringEncoder writes no byte order mark.
            return QByteArray(QStringEncoder(encoding).encode(lines));
        };
        const QString crlf = QString(text).replace('\n', "\r\n");
        const QString cr = QString(text).replace('\n', '\r');
        // The text has a code for each of its characters, so the results of Encode can be
        // dereferenced. The last two forms are flawed but still count as text: zeros after the
        // end, and one control character in a longer file.
        const std::pair<const char*, QByteArray> files[] = {
            {"UTF-16 little-endian", utf16(QStringConverter::Utf16LE, crlf)},
            {"UTF-16 big-endian", utf16(QStringConverter::Utf16BE, crlf)},
            {"UTF-16 with CR alone", utf16(QStringConverter::Utf16LE, cr)},
            {"CR alone", *cp932::Encode(cr)},
            {"LF alone", *cp932::Encode(text)},
            {"CR LF", *cp932::Encode(crlf)},
            {"zeros at the end", *cp932::Encode(crlf) + QByteArray(4096, '\0')},
            {"a stray control character", *cp932::Encode(crlf) + "[Stray]\r\nz=a\x01" + QByteArray(80, 'b') + "\r\n"},
        };
        for (const auto& [form, bytes] : files) {
            IniProfile profile(PutFile(m_path, bytes));
            QVERIFY2(profile.GetInt("Property", "MaxTabNum", 100) == 77, form);
            QVERIFY2(profile.GetString("Property", "UserAgent").Shown() == u"一\u3000表", form);
            QVERIFY2(profile.GetInt("other", "X", 0) == 1, form);
            // The write makes Flush replace the file, so a wrong guess of the encoding would show
            // in the value read back.
            profile.WriteInt("Other", "y", 2);
            QVERIFY(profile.Flush());
            QVERIFY2(!QFile::exists(m_path + ".damaged"), form);
            QVERIFY2(IniProfile(m_path).GetInt("Property", "MaxTabNum", 100) == 77, form);
        }
    }

    void KeepsAFileThatIsNoTextAsideBeforeTheFirstWrite()
    {
        QByteArray junk;
        // A generator with a fixed start, so the 64 KiB are the same in each run. The bytes are
        // taken from bit 16 upwards, as the low bits of such a generator repeat soon.
        for (quint32 n = 1; junk.size() < 64 * 1024; n = n * 1103515245 + 12345)
            junk += char(n >> 16);
        QVERIFY(junk.contains('\0'));
        // Three control characters in 29 bytes make this no text, where a single one in a longer
        // file passed above.
        const QByteArray controls = "[Property]\r\nMaxTabNum=77\x01\x02\x03\r\n";

        // The third round repeats the first one's bytes and must still get a copy of its own.
        for (const QByteArray& bytes : {junk, controls, junk}) {
            IniProfile profile(PutFile(m_path, bytes));
            QCOMPARE(profile.GetInt("Property", "MaxTabNum", 100), 100);
            // With nothing changed, Flush leaves even an unreadable file as it is and sets nothing
            // aside.
            QVERIFY(profile.Flush());
            QCOMPARE(FileBytes(m_path), bytes);
            profile.WriteInt("Property", "MaxTabNum", 5);
            QVERIFY(profile.Flush());
            QCOMPARE(FileBytes(m_path), "[Property]\r\nMaxTabNum=5\r\n");
        }
        // Each is kept, none written over.
        QCOMPARE(FileBytes(m_path + ".damaged"), junk);
        QCOMPARE(FileBytes(m_path + ".damaged-2"), controls);
        QCOMPARE(FileBytes(m_path + ".damaged-3"), junk);

        // Nor can a value that is written make the file unreadable.
        IniProfile profile(m_path);
        // The literal is split because \x takes all hexadecimal digits that follow, and b is one.
        // The control character is written as a space, while the tab stays.
        profile.WriteString("Property", "UserAgent",
                            "a\x01"
                            "b\tc");
        QVERIFY(profile.Flush());
        QCOMPARE(IniProfile(m_path).GetString("Property", "UserAgent"), "a b\tc");
        QVERIFY(!QFile::exists(m_path + ".damaged-4"));
    }

    // Even a umask that lets everybody in leaves others out of the settings, and of their copy.
    void IsTheOwnersAloneWhateverTheUmask()
    {
        // The umask belongs to the whole process, so other tests must not run under this one.
        IN_OWN_PROCESS({.umask = 0});
        IniProfile fresh(m_path);
        fresh.WriteInt("S", "a", 1);
        QVERIFY(fresh.Flush());
        QCOMPARE(ModeOf(m_path), kOwnerFile);

        PutFile(m_path, "[S]\r\na=\x01\x02\x03\r\n");
        // Qt's permissions have a hexadecimal digit for each of owner, user, group and others, and
        // 6 is read and write. Both the new file and the copy set aside must lose what the others
        // had.
        QVERIFY(QFile::setPermissions(m_path, QFile::Permissions(0x6666)));
        IniProfile shared(m_path);
        shared.WriteInt("S", "a", 2);
        QVERIFY(shared.Flush());
        QCOMPARE(ModeOf(m_path), kOwnerFile);
        QCOMPARE(ModeOf(m_path + ".damaged"), kOwnerFile);
    }

    // What cannot be opened is told of, read as defaults, and never written in its place.
    void WhatCannotBeOpenedIsLeftAsItIs()
    {
        // Written through, the link would create the file that it points to, which is why
        // "missing" is looked for after Flush.
        const std::pair<const char*, std::function<bool()>> cases[] = {
            {"folder", [&] { return QDir().mkdir(m_path); }},
            {"pipe", [&] { return mkfifo(QFile::encodeName(m_path), 0600) == 0; }},
            {"link to nothing", [&] { return QFile::link(m_folder.filePath("missing"), m_path); }},
        };
        for (const auto& [form, make] : cases) {
            QVERIFY2(make(), form);
            const QFileInfo before(m_path);
            IniProfile profile(m_path);
            QVERIFY2(profile.CannotBeOpened(), form);
            QCOMPARE(profile.GetInt("Property", "MaxTabNum", 100), 100);
            profile.WriteInt("Property", "MaxTabNum", 5);
            QVERIFY2(!profile.Flush(), form);
            const QFileInfo after(m_path);
            QVERIFY2(after.isDir() == before.isDir() && after.isSymLink() == before.isSymLink(), form);
            QVERIFY2(!QFile::exists(m_folder.filePath("missing")), form);
            // QFile::remove takes away the pipe and the link but fails on a folder, which rmdir
            // then deletes. The path must be free for the next case.
            QVERIFY2(QFile::remove(m_path) || QDir().rmdir(m_path), form);
        }
        // Neither unreadable content nor an absent file counts as one that cannot be opened, since
        // both can be written.
        QVERIFY(!IniProfile(PutFile(m_path, "\x01\x02")).CannotBeOpened());
        QVERIFY(!IniProfile(m_folder.filePath("missing")).CannotBeOpened());
    }

    void TwoInstancesKeepEachOthersValues()
    {
        IniProfile first(m_path);
        IniProfile second(m_path);
        first.WriteInt("S", "a", 1);
        second.WriteInt("S", "b", 2);
        // Both profiles were opened before either wrote. The second Flush has to add its change to
        // what the file holds by then, or a=1 would be lost.
        QVERIFY(first.Flush() && second.Flush());
        QCOMPARE(FileBytes(m_path), "[S]\r\na=1\r\nb=2\r\n");
    }

    void ChangesOutliveAFailedFlush()
    {
        // The folder is not there yet and Flush does not create it. The value must stay pending,
        // so that the next Flush writes it without being told again.
        IniProfile profile(m_folder.filePath("later/test.ini"));
        profile.WriteInt("S", "a", 1);
        QVERIFY(!profile.Flush());
        QVERIFY(QDir(m_folder.path()).mkdir("later") && profile.Flush());
        QCOMPARE(FileBytes(m_folder.filePath("later/test.ini")), "[S]\r\na=1\r\n");
    }
};

QUILLMERE_TEST_MAIN(IniProfileTest)
#include "ini_profile_test.moc"
