#include "base/ini_profile.h"
#include "base/registry_profile.h"
#include "store/profile_string_list.h"
#include "store/property_store.h"
#include "tests/support/test_files.h"
#include "tests/support/test_main.h"

namespace {

const SystemLook kLook{{.name = "Sans", .height = -12}, 0xC0C0C0};

// The section "Property" of a new profile, in the order in which it is written.
const QStringList kDefaults =
    QString("UseBrowser=0 OpenMode=0 MaxTabNum=100 OpenFile= ViewMode=3 SortType=4 DefaultAmbientProperty=112 "
            "GeneralProperty=546244592 RecentCloseHistoryCount=16 RecentCloseHistoryStrCount=40 UserAgent= "
            "TabProperty=33058 TabPropertyLimitCount=30 TabPropertyFixedWidth=100 TabRightClick=4 TabDoubleClick=5 "
            "TabWheelClick=1 TabShiftClick=6 TabShiftWheelClick=7 TabLeftWheelClick=9 TabLeftRightClick=8 "
            "ActiveTabTextColor=16711680 ActiveTabBackColor=16777215 UnActiveTabTextColor=3355443 "
            "UnActiveTabBackColor=12632256 BrowserWheelClick=0 BrowserDoubleClick=0 BrowserCtrlWClick=0 "
            "BrowserCtrlRClick=0 BrowserShiftWClick=0 BrowserShiftRClick=0 BrowserAltWClick=0 BrowserAltRClick=0 "
            "BrowserLeftWClick=0 BrowserLeftRClick=0 HistoryPreservationDays=7 HistoryMaxCount=1000 "
            "ActiveTabFontName=Sans ActiveTabFontWeight=700 ActiveTabFontItalic=0 ActiveTabFontHeight=-12 "
            "ActiveTabFontWidth=0 UnActiveTabFontName=Sans UnActiveTabFontWeight=700 UnActiveTabFontItalic=0 "
            "UnActiveTabFontHeight=-12 UnActiveTabFontWidth=0")
        .split(' ');

CPropertyStore Loaded(const Profile& profile)
{
    CPropertyStore settings;
    settings.Load(profile, kLook);
    return settings;
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    const QString m_path = m_folder.filePath("test.ini");

    // The ini file that the settings give.
    QByteArray Written(CPropertyStore settings)
    {
        QFile::remove(m_path);
        IniProfile profile(m_path);
        settings.Save(profile);
        return profile.Flush() ? FileBytes(m_path) : QByteArray();
    }

private slots:
    void init() { QFile::remove(m_path); }

    void EveryKeyHasItsDefault()
    {
        const QString expected =
            "[Property]\r\n" + kDefaults.join("\r\n") + "\r\n[Mouse Gesture]\r\nMouseGestureSence=6\r\n";
        QCOMPARE(Written(Loaded(IniProfile(m_path))).left(expected.size()), expected);
    }

    void EveryKeySurvivesTheIniFileAndTheRegistry()
    {
        QByteArray ini = "[Property]\r\n";
        for (int n = 0; n < kDefaults.size(); ++n) {
            const QString key = kDefaults[n].section('=', 0, 0);
            ini += (key + '=' + QString::number(key.endsWith("Italic") ? 255 : -1000 - n) + "\r\n").toLatin1();
        }
        ini += "[Mouse Gesture]\r\nMouseGestureSence=9\r\n1=26,32870\r\n";
        const QByteArray lists =
            "[Force Close Titles]\r\nTitle1=*ad*\r\nTitle2=*AD*\r\n[Force Close URLs]\r\nURL1=u\r\n"
            "[Startup URLs]\r\nURL1=s\r\n";
        CPropertyStore settings = Loaded(IniProfile(PutFile(m_path, ini + lists)));
        const QByteArray written = Written(settings);
        QCOMPARE(written.left(ini.size()), ini);
        QCOMPARE(written.right(lists.size()), lists);

        {
            platform::Registry registry;
            RegistryProfile profile(registry);
            settings.Save(profile);
        }
        platform::Registry registry;
        QCOMPARE(Written(Loaded(RegistryProfile(registry))), written);
    }

    // The open tab is listed already: a save while running leaves it where it was, the one at the end puts it first.
    void RecentlyClosedTabs_data()
    {
        QTest::addColumn<SaveMoment>("moment");
        QTest::addColumn<QString>("urls");
        QTest::addColumn<QString>("firstTitle");
        QTest::newRow("while running") << SaveMoment::WhileRunning << "19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4"
                                       << "t";
        QTest::newRow("at exit") << SaveMoment::AtExit << "10 19 18 17 16 15 14 13 12 11 9 8 7 6 5 4"
                                 << 'a' + QString(19, u'あ');
    }

    void RecentlyClosedTabs()
    {
        QFETCH(SaveMoment, moment);
        IniProfile profile(m_path);
        CPropertyStore settings = Loaded(profile);
        for (int n = 0; n < 20; ++n)
            settings.AddRecentClosed("t", QString::number(n));
        settings.AddRecentClosed("", "untitled");
        settings.StoreOpenTabs({{'a' + QString(30, u'あ'), "10"}});
        // Twice, as the options sheet and a list command would: neither changes the list in memory.
        settings.Save(profile, SaveMoment::WhileRunning);
        settings.Save(profile, moment);

        for (const CPropertyStore& stored : {settings, Loaded(profile)}) {
            QStringList urls;
            for (int n = 0; n < stored.GetRecentClosedCount(); ++n)
                urls << stored.GetRecentClosedURL(n).Shown();
            QTEST(urls.join(' '), "urls");
            QTEST(stored.GetRecentClosedTitle(0), "firstTitle");
        }
        QCOMPARE(Loaded(profile).lastOpenURLs, QList<StoredText>{"10"});
    }

    void ListsEndAtAGapAndShrink()
    {
        IniProfile profile(PutFile(m_path, "[Startup URLs]\r\nURL1=a\r\nURL2=a\r\nURL3=b\r\nURL5=c\r\n"));
        CPropertyStore settings = Loaded(profile);
        QCOMPARE(settings.startupURLs, QList<StoredText>({"a", "b"}));
        settings.Save(profile);
        QCOMPARE(profile.GetString("Startup URLs", "URL3", "gone").Shown() +
                     profile.GetString("Startup URLs", "URL5").Shown(),
                 "gonec");
    }

    void RowsSplitIntoFields()
    {
        const std::pair<QString, QStringList> cases[] = {
            {"", {}},
            {"a,", {"a"}},
            {",a,,b", {"", "a", "", "b"}},
            {"\"a\"\"b\",c", {"a\"b", "c"}},
            {"\"abc\"x,def", {"abc", "", "def"}},
            {"\"abc", {"abc"}},
            {"ab\"c,d", {"ab\"c", "d"}},
        };
        for (const auto& [row, fields] : cases)
            QCOMPARE(CProfileStringList::ParseRow(row), fields);
    }
};

QUILLMERE_TEST_MAIN(SettingsTest)
#include "settings_test.moc"
