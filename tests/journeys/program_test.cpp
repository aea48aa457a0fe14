// The real program on a desktop, as a user meets it.
#include "running_copy.h"

#include "tests/support/document_fixture.h"
#include "tests/support/page_server.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/widget_test_main.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStringEncoder>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Its title is the size of the room that it gets, such as "700x400".
constexpr char kMeasuringPage[] = R"(<script>
    (onresize = () => document.title = `${innerWidth}x${innerHeight}`)();
</script>)";

QByteArray GeneralWith(General option)
{
    const GeneralOptions defaults = CPropertyStore::ReadGeneral(IniProfile({}));
    return "GeneralProperty=" + QByteArray::number((defaults | option).toInt()) + '\n';
}

QSize PageSize(const RunningCopy& program)
{
    const QStringList numbers = program.Title().section(' ', 0, 0).split('x');
    return {numbers.value(0).toInt(), numbers.value(1).toInt()};
}

bool HasWindow(const QString& title)
{
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--name", '^' + title + '$'});
    return search.waitForFinished() && !search.readAllStandardOutput().trimmed().isEmpty();
}

// The active page, through the file dialog.
bool SavePage(const QString& path)
{
    RunningCopy::Press({"ctrl+s"});
    if (!Eventually([] { return HasWindow("名前を付けて保存"); }))
        return false;
    RunningCopy::Press({"ctrl+a"});
    RunningCopy::Type(path);
    RunningCopy::Press({"Return"});
    return Eventually([&] { return QFile::exists(path) && !HasWindow("名前を付けて保存"); });
}

void EnterAddress(const QString& text)
{
    RunningCopy::Press({"alt+d"});
    RunningCopy::Type(text);
    RunningCopy::Press({"Return"});
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

    PageServer m_server;

    QString PageTitled(const QString& title) { return m_server.Serve('/' + title, "<title>" + title + "</title>"); }

    // A bookmark file whose first search engine is the test's server.
    void WriteBookmarkFile(const QString& path)
    {
        DocumentFixture f;
        f.doc->GetFavorites().InsertItem({ItemType::Link, "engine", PageTitled("results") + "?q="}, kWebSearchFolderId,
                                         kInsertFirst);
        f.Add(kRootId, ItemType::Link, "favorite", PageTitled("favorite"));
        f.dialogs.savePath = path;
        QVERIFY(f.doc->File().SaveAs());
    }

private slots:
    void OpensAddressesFromTheCommandLineAndTheAddressBar()
    {
        RunningCopy program;
        QVERIFY(program.Start({PageTitled("argument")}));
        QVERIFY(program.WaitForTitle("argument - Quillmere"));
        EnterAddress(PageTitled("typed").mid(1));  // "ttp://"
        QVERIFY(program.WaitForTitle("typed"));
        program.Press({"ctrl+w"});
        QVERIFY(program.WaitForTitle("argument"));
        QVERIFY(program.Quit());
        // The typed page may have been closed before it had loaded.
        QVERIFY(FileBytes(program.Path("history.dat")).contains("argument"));
    }

    void SearchReachesTheServerFormEncoded()
    {
        RunningCopy program;
        WriteBookmarkFile(program.Path("links.kbm"));
        QVERIFY(program.Start({program.Path("links.kbm")}));
        QApplication::clipboard()->setText("日本 a&b");
        program.Press({"alt+s", "ctrl+v", "Return"});
        QVERIFY(program.WaitForTitle("results"));
        QCOMPARE(m_server.Last("/results").target.toUpper(), "/RESULTS?Q=%93%FA%96%7B+A%26B");
    }

    void SecondStartHandsOverAndRestoresTheWindow()
    {
        RunningCopy program;
        QVERIFY(program.Start({PageTitled("first")}));
        QVERIFY(program.WaitForTitle("first"));
        program.OnWindow("windowminimize");
        QVERIFY(Eventually([&] { return !program.IsActive(); }));
        QCOMPARE(program.RunAgain({PageTitled("second")}), 0);
        QVERIFY(program.WaitForTitle("second"));
        QVERIFY(Eventually([&] { return program.IsActive(); }));

        const QTemporaryDir elsewhere;
        WriteBookmarkFile(elsewhere.filePath("links.kbm"));
        QCOMPARE(program.RunAgain({"links.kbm"}, elsewhere.path()), 0);
        program.Press({"alt+a", "Up", "Return"});
        QVERIFY(program.WaitForTitle("favorite"));
        QVERIFY(program.Quit());
        QCOMPARE(program.Setting("Recent File List", "File1"), elsewhere.filePath("links.kbm"));
    }

    // A pipe would hold whoever opened it, and the program would outlive its window.
    void AnythingButAPlainFileIsMissing()
    {
        RunningCopy program;
        QVERIFY(program.Start());
        for (const QString name : {"pipe", "pipe.url", "pipe.kbm"}) {
            QCOMPARE(mkfifo(QFile::encodeName(program.Path(name)), 0600), 0);
            QCOMPARE(program.RunAgain({program.Path(name)}), 0);
            QVERIFY2(Eventually([&] { return !program.IsActive(); }), qPrintable(name));
            program.Press({"Return"});
            QVERIFY(Eventually([&] { return program.IsActive(); }));
        }
        QVERIFY(program.Quit());
    }

    void ViewModesShareOutTheWindow()
    {
        RunningCopy program;
        QVERIFY(program.Start({m_server.Serve("/size", kMeasuringPage)}));
        QCOMPARE(program.FrameGeometry(), QRect(0, 0, 700, 550));
        // The page can start before the bars have found their rows.
        QVERIFY(Eventually([&] { return PageSize(program).width() > 690 && PageSize(program).height() > 370; }));
        const QSize whole = PageSize(program);

        const std::pair<QStringList, QSize> steps[] = {
            {{"alt+2"}, {157, 0}},
            {{"alt+3"}, {157, 107}},
            {{"alt+4", "alt+1"}, {0, 0}},
        };
        for (const auto& [keys, taken] : steps) {
            program.Press(keys);
            QVERIFY2(Eventually([&, taken = taken] { return PageSize(program) == whole - taken; }),
                     qPrintable(keys[0] + ": " + program.Title()));
        }
    }

    void EverythingComesBackAfterARestart()
    {
        RunningCopy program(GeneralWith(General::RestoreLastTabs));
        QVERIFY(program.Start({PageTitled("left")}));
        QVERIFY(program.WaitForTitle("left"));
        const QString measuring = m_server.Serve("/size", kMeasuringPage);
        EnterAddress(measuring);
        QVERIFY(Eventually([&] { return PageSize(program).width() > 690; }));
        const int border = program.Geometry().width() - PageSize(program).width();
        const auto pageWidthIs = [&](int width) {
            return Eventually([&] { return PageSize(program).width() == width - border; });
        };

        // The link bar and the status bar go, the window moves and grows, and the side panel is made wider.
        program.Press({"alt+q", "alt+v", "s", "alt+2"});
        program.OnWindow("windowmove", {"60", "40"});
        program.OnWindow("windowsize", {"900", "600"});
        QVERIFY(pageWidthIs(900 - 157));
        program.Drag({153, 300}, {253, 300});
        QVERIFY(pageWidthIs(900 - 257));
        const QRect window = program.Geometry();
        const QRect frame = program.FrameGeometry();
        const QSize page = PageSize(program);
        QVERIFY(program.Quit());
        const auto edge = [&](const char* key) { return program.Setting("WindowPosition", key).toInt(); };
        QCOMPARE(QRect(QPoint(edge("left"), edge("top")), QPoint(edge("right") - 1, edge("bottom") - 1)), frame);
        QCOMPARE(program.Setting("Splitter", "splitter"), "250");
        const QString bands = program.Setting("ReBarState(Ver1.3)", "RebarStateInfo(Ver1.1)");
        QVERIFY(bands.contains(QRegularExpression("wID=E812,cx=\\d+,fStyle=[0-9A-F]{7}8")));

        QVERIFY(program.Start());
        QVERIFY(Eventually([&] { return PageSize(program) == page; }));
        QCOMPARE(program.Geometry(), window);
        program.Press({"ctrl+w"});
        QVERIFY(program.WaitForTitle("left"));
        program.Press({"alt+d", "Down", "Home", "Return"});
        QVERIFY(Eventually([&] { return PageSize(program) == page; }));
        QVERIFY(program.Quit());
        QCOMPARE(program.Setting("ReBarState(Ver1.3)", "RebarStateInfo(Ver1.1)"), bands);
    }

    void MaximisedWindowKeepsItsNormalPlace()
    {
        RunningCopy program("[WindowPosition]\nZoom=1\nleft=30\ntop=20\nright=830\nbottom=520\n");
        QVERIFY(program.Start({PageTitled("page")}));
        QVERIFY(program.WaitForTitle("page"));
        QVERIFY(Eventually([&] { return program.Geometry().width() > 1000; }));
        QVERIFY(program.Quit());
        QCOMPARE(program.Setting("WindowPosition", "Zoom"), "1");
        QCOMPARE(program.Setting("WindowPosition", "right"), "830");
    }

    void WindowStoredAboveTheScreenComesBackOntoIt()
    {
        RunningCopy program("[WindowPosition]\nleft=-100\ntop=-100\nright=9000\nbottom=9000\n");
        QVERIFY(program.Start({PageTitled("page")}));
        QVERIFY(program.WaitForTitle("page"));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(Eventually([&] { return program.FrameGeometry().topLeft() == screen.topLeft(); }));
        QVERIFY(screen.contains(program.FrameGeometry()));
        QVERIFY(program.Quit());
    }

    void TerminationSavesEvenUnderADialog()
    {
        RunningCopy program;
        QVERIFY(program.Start({PageTitled("visited")}));
        QVERIFY(program.WaitForTitle("visited - "));
        program.Press({"alt+2", "alt+h", "a"});
        QVERIFY(Eventually([&] { return !program.IsActive(); }));
        program.Terminate();
        QCOMPARE(program.WaitForExit(), 0);
        QCOMPARE(program.Setting("Property", "ViewMode"), "2");
        QCOMPARE(program.Setting("WindowPosition", "right"), "700");
        QVERIFY(FileBytes(program.Path("history.dat")).contains("visited"));
        QVERIFY(!FileBytes(program.Path("quillmere.ini")).contains("BarState"));
    }

    void AHistoryThatCannotBeReadIsKeptAsideAndTheUserToldOnce()
    {
        RunningCopy program;
        QVERIFY(program.Start({PageTitled("one")}));
        QVERIFY(program.WaitForTitle("one"));
        for (const QString page : {"two", "three"}) {
            EnterAddress(PageTitled(page));
            QVERIFY(program.WaitForTitle(page));
        }
        QVERIFY(program.Quit());
        const QByteArray cut = FileBytes(program.Path("history.dat")).chopped(1);
        QVERIFY(cut.contains("three"));
        PutFile(program.Path("history.dat"), cut);

        QVERIFY(program.StartAndAnswer("Return"));
        QVERIFY(program.Quit());
        QCOMPARE(FileBytes(program.Path("history.dat.damaged")), cut);
        QVERIFY(program.Start());
        QVERIFY(program.Quit());
        QCOMPARE(FilesBelow(program.Path(".")).filter("history.dat"),
                 QStringList({"history.dat", "history.dat.damaged"}));
    }

    void ReadsSettingsInUtf16WithoutAMarkAndWithCrAlone()
    {
        RunningCopy program("MaxTabNum=77\n");
        const QString text = QString::fromLatin1(FileBytes(program.Path("quillmere.ini"))).replace("\r\n", "\r");
        PutFile(program.Path("quillmere.ini"), QStringEncoder(QStringConverter::Utf16BE).encode(text));
        // No question of a first start comes before the window.
        QVERIFY(program.Start());
        QVERIFY(program.Quit());
        QCOMPARE(program.Setting("Property", "MaxTabNum"), "77");
    }

    // Apart from the registry file, whose place is the same for every copy, and the lock beside it, by which every
    // start finds the copy that runs, nothing lands in a fresh home, not even once a file dialog has been used and a
    // page saved. What is written is its owner's alone, while the folder that the user made keeps its mode.
    void APortableCopyKeepsItsFilesBesideItAndToItself()
    {
        const QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_DATA_HOME");
        environment.insert("HOME", home.path());
        // As a desktop session may name them, which is when the graphics driver keeps its cache in the home.
        environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        environment.insert("XDG_CACHE_HOME", home.filePath(".cache"));
        RunningCopy program;
        program.SetEnvironment(environment);
        QVERIFY(QFile::setPermissions(program.Path("."), QFile::Permissions(0x7755)));
        QVERIFY(program.Start({PageTitled("portable")}) && program.WaitForTitle("portable") &&
                SavePage(program.Path("saved.html")) && program.Quit());

        QStringList inHome;
        for (QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            inHome << QDir(home.path()).relativeFilePath(it.next());
        QCOMPARE(inHome.size(), 4);
        QCOMPARE(
            inHome.filter(QRegularExpression(R"(^\.config(/quillmere(/(registry|running-[0-9a-f]{8}\.lock))?)?$)")),
            inHome);
        QVERIFY(QFile::exists(program.Path("engine/user_prefs.json")));
        const auto modeOf = [](const QString& path) {
            struct stat status = {};
            return stat(QFile::encodeName(path), &status) == 0 ? status.st_mode & 0777 : 0xFFFF;
        };
        QCOMPARE(modeOf(program.Path(".")), 0755U);
        for (const QString name : {"quillmere.ini", "history.dat"})
            QCOMPARE(modeOf(program.Path(name)), 0600U);
        for (const QString name : {"engine", "engine/cache"})
            QCOMPARE(modeOf(program.Path(name)), 0700U);
        QCOMPARE(modeOf(home.filePath(".config/quillmere/registry")), 0600U);
        QCOMPARE(modeOf(home.filePath(".config/quillmere")), 0700U);
    }

    // Under a umask that lets everybody in, what the program leaves in folders of the home that others may enter
    // (as a cache and a configuration folder often are) is still the user's alone: once it has shown a page, been
    // made the default browser and used a file dialog.
    void AnInstalledCopyLeavesNothingThatOthersMayChangeInTheHome()
    {
        const QTemporaryDir home;
        for (const QString folder : {".cache", ".config", ".local/share"}) {
            QVERIFY(QDir(home.path()).mkpath(folder));
            QVERIFY(QFile::setPermissions(home.filePath(folder), QFile::Permissions(0x7755)));
        }
        QVERIFY(QFile::setPermissions(home.path(), QFile::Permissions(0x7755)));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.remove(variable);
        environment.insert("HOME", home.path());
        RunningCopy program;
        program.SetEnvironment(environment);
        program.SetUmask(0);
        QVERIFY(QFile::remove(program.Path("quillmere.ini")));
        // Without an ini file beside it, the program asks first whether it is to be the default browser.
        QVERIFY(program.Start({PageTitled("installed")},
                              [] {
                                  if (Eventually([] { return HasWindow("通常使うブラウザ確認"); }))
                                      RunningCopy::Press({"Return"});
                              }) &&
                program.WaitForTitle("installed") && SavePage(program.Path("saved.html")) && program.Quit());
        QVERIFY(QFile::exists(home.filePath(".local/share/applications/quillmere.desktop")));

        // What another user can reach: each folder above it lets others through.
        QStringList open;
        const auto reachable = [&](QString path) {
            while ((path = QFileInfo(path).path()) != home.path()) {
                if (!(QFileInfo(path).permissions() & QFile::ExeOther))
                    return false;
            }
            return true;
        };
        for (QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if ((it.fileInfo().permissions() & (QFile::WriteGroup | QFile::WriteOther)) && reachable(path))
                open << QDir(home.path()).relativeFilePath(path);
        }
        QVERIFY2(open.isEmpty(), qPrintable(open.join(", ")));
    }

    // Where others may write beside a portable copy, another user may make its engine's folder before it does. The
    // cookies and the history of the pages then go to the user's own folder, never into one that another user owns.
    void APortableCopyKeepsNoPageDataInAnotherUsersFolder()
    {
        if (geteuid() != 0)
            QSKIP("Only the superuser can make a folder for another user");
        RunningCopy program;
        const QString planted = program.Path("engine");
        QVERIFY(QDir().mkdir(planted));
        QVERIFY(chown(QFile::encodeName(planted), 65534, 65534) == 0 && chmod(QFile::encodeName(planted), 0777) == 0);
        const QString own =
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("quillmere/engine");
        QDir(own).removeRecursively();

        QVERIFY(program.Start({PageTitled("cookies")}));
        QVERIFY(program.WaitForTitle("cookies"));
        QVERIFY(program.Quit());
        QCOMPARE(FilesBelow(planted), QStringList());
        QVERIFY(QFile::exists(own + "/user_prefs.json"));
        QDir(own).removeRecursively();
    }

    // What a write that was cut short has left goes at the next start, unless another copy runs, which may be writing.
    void UnfinishedWritesGoAtTheNextStart()
    {
        RunningCopy program;
        const QString registry = QDir::home().filePath(".config/quillmere/registry");
        const QStringList unfinished = {program.Path("quillmere.ini.quillmere-a1B2c3"),
                                        program.Path("history.dat.quillmere-Zz9Yy8"), registry + ".quillmere-Qq1Ww2"};
        const QStringList others = {program.Path("quillmere.ini.damaged"),
                                    program.Path("quillmere.ini.backup"),
                                    program.Path("history.dat.quillmere-a1B2c"),
                                    program.Path("notes.quillmere-a1B2c3"),
                                    registry + ".damaged-7",
                                    registry + ".a1B2c3"};
        for (const QString& path : unfinished + others)
            PutFile(path, "x");
        QVERIFY(program.Start());
        for (const QString& path : unfinished)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        for (const QString& path : others)
            QVERIFY2(QFile::exists(path), qPrintable(path));

        PutFile(unfinished[0], "x");
        QCOMPARE(program.RunAgain({}), 0);
        QVERIFY(QFile::exists(unfinished[0]));
        QVERIFY(program.Quit());
        for (const QString& path : others)
            QFile::remove(path);
    }

    void ForceQuitWritesNothing()
    {
        RunningCopy program;
        const QByteArray before = FileBytes(program.Path("quillmere.ini"));
        QVERIFY(program.Start({PageTitled("page")}));
        QVERIFY(program.WaitForTitle("page"));
        // The last entry of the File menu that is not grey is the submenu with the force quit.
        program.Press({"alt+2", "alt+f", "Up", "Right", "f"});
        QCOMPARE(program.WaitForExit(), 1);
        QCOMPARE(FileBytes(program.Path("quillmere.ini")), before);
        QVERIFY(!QFile::exists(program.Path("history.dat")));
        // Nor does it leave anything in the way of the next start.
        QVERIFY(program.Start());
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ProgramTest)
#include "program_test.moc"
