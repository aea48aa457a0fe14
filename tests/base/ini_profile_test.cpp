#include "base/ini_profile.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"

class IniProfileTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    const QString m_path = m_folder.filePath("test.ini");

private slots:
    void init() { QFile::remove(m_path); }

    void ReadsTheDialect()
    {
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
        const QStringList values{" padded ", "\"quoted\"", "😀 한", "a=b;c"};
        for (const QString& value : values)
            written.WriteString("S", QString::number(values.indexOf(value)), value);
        written.WriteString("S", "Title", "x\r\n[Property]\r\nOpenFile=evil");
        QVERIFY(written.Flush());

        QVERIFY(FileBytes(m_path).startsWith("\xFF\xFE"));
        const IniProfile read(m_path);
        for (const QString& value : values)
            QCOMPARE(read.GetString("S", QString::number(values.indexOf(value))), value);
        QCOMPARE(read.GetString("Property", "OpenFile"), "");
    }

    void TwoInstancesKeepEachOthersValues()
    {
        IniProfile first(m_path);
        IniProfile second(m_path);
        first.WriteInt("S", "a", 1);
        second.WriteInt("S", "b", 2);
        QVERIFY(first.Flush() && second.Flush());
        QCOMPARE(FileBytes(m_path), "[S]\r\na=1\r\nb=2\r\n");
    }

    void ChangesOutliveAFailedFlush()
    {
        IniProfile profile(m_folder.filePath("later/test.ini"));
        profile.WriteInt("S", "a", 1);
        QVERIFY(!profile.Flush());
        QVERIFY(QDir(m_folder.path()).mkdir("later") && profile.Flush());
        QCOMPARE(FileBytes(m_folder.filePath("later/test.ini")), "[S]\r\na=1\r\n");
    }
};

QUILLMERE_TEST_MAIN(IniProfileTest)
#include "ini_profile_test.moc"
