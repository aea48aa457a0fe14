// Which bookmark file the program opens, and what it stores when it ends.
#include "base/files.h"
#include "kit/tool_bar_ex.h"
#include "tests/support/page_server.h"
#include "tests/support/test_files.h"
#include "tests/support/widgets/modal_operator.h"
#include "tests/support/widgets/widget_test_main.h"
#include "tests/support/window_fixture.h"

#include <QDialog>
#include <QScreen>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

namespace {

// Saves the favorites of a run that is going on, with one more link of that name.
QString SaveAs(WindowFixture& window, const QString& name)
{
    // The link bears the file's name, so tests can tell files apart by content. Favorites pile up
    // within a run: a second call writes the first call's link too.
    window.AddFavorite(kRootId, ItemType::Link, name, "http://link.test/");
    // The operator has to stand ready before the command is sent, as the dialog that it answers
    // comes up while the command runs.
    const ModalOperator user({ChooseFile(window.Path(name))});
    window.Send(Command::SaveFileAs);
    // The dialog is given the name without an extension, so the callers rely on the program to
    // append ".kbm".
    return window.Path(name + ".kbm");
}

// The windows in the order in which they have shown.
class ShowOrder : public QObject {
public:
    // A filter on the application object sees the events of widgets that the test does not know
    // beforehand.
    ShowOrder() { qApp->installEventFilter(this); }

    // Guarded pointers turn null when a window is destroyed, so an entry keeps its place in the
    // order without dangling. A window that shows twice is listed twice.
    QList<QPointer<QWidget>> windows;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Child widgets get show events as well, and isWindow() leaves them out. The type check
        // has to come first, since the cast itself checks nothing.
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            windows << static_cast<QWidget*>(watched);
        // Returning true would swallow the event, and the window would never handle its own
        // showing.
        return false;
    }
};

// While it lives, nothing can be added to the folder or removed from it, not even by the superuser. False when the
// file system does not allow that.
class ImmutableFolder {
public:
    // O_DIRECTORY makes the call fail on anything but a folder. Reading rights are enough, because
    // the flags are changed by ioctl and not by writing.
    explicit ImmutableFolder(const QString& path)
        : m_folder(open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // Each step runs only if the one before succeeded. m_flags keeps the flags as they were
        // found, and the new bit is added only to the value that is passed on.
        m_done = m_folder >= 0 && ioctl(m_folder, FS_IOC_GETFLAGS, &m_flags) == 0 && Set(m_flags | FS_IMMUTABLE_FL);
    }
    ~ImmutableFolder()
    {
        // The old flags go back while the descriptor is still open. A folder that was immutable
        // before stays so, since its bit is part of m_flags.
        if (m_done)
            Set(m_flags);
        if (m_folder >= 0)
            close(m_folder);
    }
    explicit operator bool() const { return m_done; }

private:
    // The call replaces the whole set of flags, so callers pass all of them and not just the bit
    // that changes. The parameter is a copy, as ioctl wants an address.
    bool Set(int flags) { return ioctl(m_folder, FS_IOC_SETFLAGS, &flags) == 0; }

    // Negative when the folder could not be opened; 0 is a valid descriptor.
    int m_folder;
    int m_flags = 0;
    // True only once the immutable flag has really been set, so the destructor undoes nothing that
    // was not done.
    bool m_done = false;
};

}  // namespace

// Qt Test runs each private slot as a test of its own. Starting the same fixture again stands for
// the next run of the program, which finds what the earlier run stored.
class StartAndEndTest : public QObject {
    Q_OBJECT

private slots:
    void OpenModeAndArgumentChooseTheFile()
    {
        WindowFixture window;
        QVERIFY(window.Start());
        // The order of the two saves counts: "last" is the newer file, and "named" comes after it
        // in the list of recent files.
        const QString named = SaveAs(window, "named");
        const QString last = SaveAs(window, "last");
        // Set once for the whole table, so the rows with another mode also show that a named file
        // is ignored there.
        window.Doc().Settings().openFile = named;

        // "about:blank" is an argument but no bookmark file, so the mode still decides. In the
        // last row the argument is a bookmark file and wins over the one in the settings.
        const std::tuple<OpenMode, QString, QString> cases[] = {
            {OpenMode::LastFile, "about:blank", last},
            {OpenMode::None, {}, {}},
            {OpenMode::NamedFile, {}, named},
            {OpenMode::NamedFile, last, last},
        };
        for (const auto& [mode, argument, expected] : cases) {
            window.Doc().Settings().openMode = mode;
            QVERIFY(window.Start(argument));
            // For the mode None the expected path is a null string, which Qt holds equal to an
            // empty one.
            QCOMPARE(window.Doc().File().GetPathName(), expected);
        }

        // The last row left the list as last, named, so index 1 is "named". Opening it moves it to
        // the front, and index 1 is then "last", which is deleted next.
        QVERIFY(window.Send(CommandAt(Command::RecentFileFirst, 1)));
        QCOMPARE(window.Doc().File().GetPathName(), named);
        QFile::remove(last);
        // The same command now meets a file that is gone. It still counts as handled, but brings a
        // message, leaves the open file alone and drops the entry, so index 1 ends up empty.
        const ModalOperator user({AnswerMessage("OK")});
        QVERIFY(window.Send(CommandAt(Command::RecentFileFirst, 1)));
        QCOMPARE(window.Doc().File().GetPathName(), named);
        QCOMPARE(window.App().GetRecentFileList().At(1), "");
    }

    void FailedStartKeepsTheHistory()
    {
        WindowFixture window;
        QVERIFY(window.Start());
        // Added in memory during the first run, so the count at the end shows whether it outlived
        // the failed start in between.
        window.Doc().AddToHistory("visited", "http://visited.test/");
        {
            // The block ends the operator before the next start, which is to succeed with no
            // message to answer.
            const ModalOperator user({AnswerMessage("OK")});
            QVERIFY(!window.Start(window.Path("missing.kbm")));
        }
        QVERIFY(window.Start());
        QCOMPARE(window.Doc().GetHistory().GetItemCount(), 3);
    }

    void FirstPageTakesTheProxyOfTheStartupFile()
    {
        // Two servers tell the routes apart: a request that reaches the site itself has gone past
        // the proxy.
        PageServer site;
        PageServer proxyServer;
        WindowFixture window;
        QVERIFY(window.Start());
        LinkItem proxy(ItemType::Proxy, "proxy");
        proxy.SetProxyDefinition({ProxyServer{"127.0.0.1", QString::number(proxyServer.Port())}}, false, true);
        // The proxy has to be among the favorites before SaveAs, as it is to come from the file on
        // the next start.
        window.Doc().GetFavorites().InsertItem(proxy, kProxiesFolderId, kInsertFirst);
        SaveAs(window, "with proxy");

        const QString address = site.Url("/page", "site.test");
        // The engine gets its chance before the file's proxy is applied, as it does while a question is on screen.
        const auto dawdle = [&] { std::ignore = QTest::qWaitFor([&] { return !site.Requests().isEmpty(); }, 3000); };
        // FileUsed is emitted during the start, so the connection is made in a callback that runs
        // inside it. The slot then holds up the start for up to 3000 ms, and ends sooner only if
        // the site is asked directly. A passing run therefore takes the full wait.
        QVERIFY(window.Start(address, [&] { connect(&window.Doc().File(), &BookmarkFile::FileUsed, this, dawdle); }));
        QVERIFY(site.Requests().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!proxyServer.Requests().isEmpty(), WindowFixture::kPatience);
        // A plain HTTP request to a proxy carries the whole address as its target, where a direct
        // one would carry just "/page".
        QCOMPARE(proxyServer.Requests().first().target, address);
        // Asked again once the proxy has its request, to show that the page was not fetched
        // directly as well.
        QVERIFY(site.Requests().isEmpty());
        QCOMPARE(window.Bars().GetProxyBar().Proxies().currentText(), "proxy");
    }

    // It is read while the program starts, and what shows is the file that is chosen when it opens, as it is then.
    void TheStartupFileShowsAsItIsWhenItOpens()
    {
        WindowFixture window;
        QVERIFY(window.Start());
        // "early" holds one link, and "late", saved in the same run, holds both. So the menu shows
        // "early" in every case, and only the link "late" tells whose contents were read.
        const QString early = SaveAs(window, "early");
        const QString late = SaveAs(window, "late");
        // Done while the question about the default browser is on screen.
        const std::tuple<const char*, std::function<void()>, QString, bool> cases[] = {
            {"as it was", [] {}, early, false},
            {"another file chosen", [&] { window.Doc().Settings().openFile = late; }, late, true},
            {"rewritten", [&] { PutFile(early, FileBytes(late)); }, early, true},
        };
        // The row that rewrites the file comes last, because "early" keeps the contents of "late"
        // from then on.
        for (const auto& [name, meanwhile, path, showsLate] : cases) {
            CPropertyStore& settings = window.Doc().Settings();
            settings.openMode = OpenMode::NamedFile;
            settings.openFile = early;
            // Set anew in each round so that the question comes up; it is the moment at which the
            // change is made.
            settings.SetGeneral(General::NoDefaultBrowserQuestion, false);
            const ModalOperator user({[&](QWidget&) { meanwhile(); }});
            QVERIFY2(window.Start(), name);
            // Without this check a start that never asked would pass the first case, although the
            // change had no chance to run.
            QVERIFY2(user.IsDone(), name);
            // The path and the contents are checked apart: after the rewriting the path is still
            // "early" while the links are those of "late".
            QCOMPARE(window.Doc().File().GetPathName(), path);
            const QStringList shown = MenuTexts(window.Menu(MainMenu::Favorites));
            QVERIFY2(shown.contains("early"), name);
            QCOMPARE(shown.contains("late"), showsLate);
        }
    }

    // It is told of over the window, and the file stays as it is.
    void ADamagedStartupFileIsKept()
    {
        WindowFixture window;
        QVERIFY(window.Start());
        const QString file = SaveAs(window, "damaged");
        // One missing byte at the end is enough for the file to be refused.
        const QByteArray bytes = FileBytes(file).chopped(1);
        PutFile(file, bytes);
        window.Doc().Settings().openMode = OpenMode::LastFile;
        QString text;
        bool overTheWindow = false;
        {
            const ModalOperator user({[&](QWidget& box) {
                // Noted before the box is answered, since the window might show only afterwards.
                overTheWindow = window.Frame().isVisible();
                AnswerMessage("OK", &text)(box);
                window.Frame().activateWindow();
            }});
            // The start succeeds all the same: unlike a missing file given as the argument, a
            // damaged startup file only leaves the program without an open file.
            QVERIFY(window.Start());
            QVERIFY(user.IsDone());
        }
        QCOMPARE(text, "ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。");
        QVERIFY(overTheWindow);
        QCOMPARE(window.Doc().File().GetPathName(), "");
        // Both ways of ending are gone through before the bytes are compared, as either could
        // write over the file.
        window.App().SaveSession();
        window.Stop();
        QCOMPARE(FileBytes(file), bytes);
    }

    // The window waits a little for the first page, to show with it, but not for one that is slow to come.
    void WindowShowsWithoutWaitingForASlowPage()
    {
        PageServer site;
        const QString address = site.Serve("/slow", "<title>遅いページ</title>");
        // Held before the start, so the page cannot arrive until it is released. That Start
        // returns at all shows that it does not wait for the page.
        site.Hold("/slow");
        WindowFixture window;
        QVERIFY(window.Start(address));
        // The request has to be seen first; otherwise the missing title could just mean that the
        // page had not been asked for yet.
        QTRY_COMPARE_WITH_TIMEOUT(site.Count("/slow"), 1, WindowFixture::kPatience);
        QVERIFY(window.Page().GetPageTitle() != "遅いページ");
        site.Release("/slow");
        QTRY_COMPARE_WITH_TIMEOUT(window.Page().GetPageTitle(), "遅いページ", WindowFixture::kPatience);
    }

    // What comes up while the window waits for the page, such as a question that the page asks, comes up over it.
    void WindowShowsBeforeAnythingElse()
    {
        PageServer site;
        const QString address = site.Serve("/slow", "<title>遅いページ</title>");
        site.Hold("/slow");
        WindowFixture window;
        // Made before the start, so that no window can show unseen.
        const ShowOrder shown;
        QDialog question;
        // A timer of 0 ms fires as soon as events are handled, which is while the start waits for
        // the held page.
        QTimer::singleShot(0, &question, [&] {
            question.show();
            question.close();
            window.Frame().activateWindow();
        });
        QVERIFY(window.Start(address));
        // The lists must match as a whole, so a further window, or one that shows twice, fails the
        // test as well as a wrong order.
        QCOMPARE(shown.windows, (QList<QPointer<QWidget>>{&window.Frame(), &question}));
    }

    void HandedOverFileWaitsForAnOpenDialog()
    {
        WindowFixture window;
        QVERIFY(window.Start());
        const QString other = SaveAs(window, "other");
        // Saved after "other", so this is the file that is open when the dialog comes up.
        const QString present = SaveAs(window, "present");
        const ModalOperator user({[&](QWidget& sheet) {
            window.App().OnHandOver(other);
            // Gives the handed over file a chance to open too early, which the next check would
            // notice.
            QCoreApplication::processEvents();
            QCOMPARE(window.Doc().File().GetPathName(), present);
            ClickButton(sheet, "OK");
        }});
        window.Send(Command::NewFolder);
        // The file opens some time after the dialog has closed, so the check is repeated until it
        // holds.
        QTRY_COMPARE(window.Doc().File().GetPathName(), other);
    }

    void ClosingAsksAboutUntitledFavorites()
    {
        WindowFixture window;
        // Only column 2 is given a width of its own, so it can be told from the defaults of the
        // other columns.
        window.GetProfile().WriteInt("ListHeader", "2", 300);
        QVERIFY(window.Start());
        window.Doc().File().SetModified();
        window.Bars().GetAddressBar().Box().AddHistory("http://typed.test/");
        // The answers are used in order: the first exit is cancelled and the window stays, the
        // second drops the favorites and closes it.
        const ModalOperator user({AnswerMessage("キャンセル"), AnswerMessage("いいえ")});
        window.Send(Command::Exit);
        QVERIFY(window.Frame().isVisible());
        // The bars were stored before the question.
        QVERIFY(FileBytes(window.Path("quillmere.ini")).contains("[ToolBarState(Ver1.3)\\ToolBarState-Summary]"));
        const platform::RegistryKey typed = platform::UserKey(u"Software\\Microsoft\\Internet Explorer\\TypedUrls");
        // Read between the two exits, so the typed address too was stored although the first exit
        // was cancelled.
        const auto stored = platform::Registry().ReadString(typed, u"url1");
        QCOMPARE(QString::fromStdU16String(stored.value_or(u"")), "http://typed.test/");

        window.Send(Command::Exit);
        QVERIFY(!window.Frame().isVisible());
        // The list was never shown: it keeps the widths that it had.
        const auto width = [&](const char* column) { return window.GetProfile().GetInt("ListHeader", column, -1); };
        // A column that was not stored would give -1. The 300 is the width written above; the
        // other three were stored with their defaults.
        QCOMPARE(std::vector({width("1"), width("2"), width("3"), width("4")}), std::vector({200, 300, 40, 40}));
    }

    void EndOfSessionStoresAllButTheBars()
    {
        WindowFixture window;
        QVERIFY(window.Start());
        const QString file = SaveAs(window, "links");
        // Added after the file was saved, so it can be found in the file only if the end of the
        // session wrote it again.
        window.AddFavorite(kRootId, ItemType::Link, "unsaved");
        window.Doc().File().SetModified();
        window.Doc().AddToHistory("visited", "http://visited.test/");

        window.App().SaveSession();
        const QByteArray ini = FileBytes(window.Path("quillmere.ini"));
        for (const char* section : {"[Property]", "[WindowPosition]", "[Splitter]", "[Recent File List]"})
            QVERIFY2(ini.contains(section), section);
        // A normal exit does store the bars, as ClosingAsksAboutUntitledFavorites shows.
        QVERIFY(!ini.contains("BarState"));
        QVERIFY(FileBytes(file).contains("unsaved"));
        QVERIFY(FileBytes(window.Path("history.dat")).contains("visited"));
    }

    void EndOfSessionKeepsFavoritesThatHaveNoFileToGoTo()
    {
        WindowFixture window;
        // With no answers to give, it stands for nobody being there: the favorites have to be kept
        // without a question.
        const ModalOperator nobody({});
        QStringList files;
        // One round changes the favorites, ends the session and starts again. The file that the
        // new run opens must hold the new title, and its path is collected for the comparison at
        // the end.
        const auto changeEndAndStart = [&](const QString& title) {
            window.AddFavorite(kRootId, ItemType::Link, title);
            window.Doc().File().SetModified();
            window.App().SaveSession();
            QVERIFY(window.Start());
            files << window.Doc().File().GetPathName();
            QVERIFY(FileBytes(files.last()).contains(title.toLatin1()));
        };
        QVERIFY(window.Start());
        changeEndAndStart("untitled");
        // Leaves the file of the first round behind, so the second round has untitled favorites
        // again and must not reuse that file.
        window.Send(Command::NewFile);
        changeEndAndStart("untitled again");

        QVERIFY(QDir(window.Path({})).mkdir("drive"));
        QVERIFY(QFile::copy(files.last(), window.Path("drive/links.kbm")));
        QVERIFY(window.Start(window.Path("drive/links.kbm")));
        // The open file loses its whole folder, so its own path can no longer be written.
        QVERIFY(QDir(window.Path("drive")).removeRecursively());
        changeEndAndStart("on a drive that has gone");

        // The call returns how many entries it removed, so 0 means that the three rounds went to
        // three different files.
        QCOMPARE(files.removeDuplicates(), 0);
        QVERIFY(!FileBytes(files.first()).contains("again"));
    }

    void WithoutTheIniFileSettingsLieInTheRegistry()
    {
        const QTemporaryDir folder;
        {
            // The block ends this storage before another one is made for the same folder.
            ProgramStorage storage(folder.path());
            storage.GetProfile().WriteInt("Property", "ViewMode", 1);
            QVERIFY(storage.GetProfile().Flush());
        }
        const auto key = platform::UserKey(u"Software\\Ambervale\\Quillmere\\Property");
        QVERIFY(platform::Registry().ReadNumber(key, u"ViewMode") == 1U);
        QVERIFY(FilesBelow(folder.path()).isEmpty());

        // An empty file is enough to move the settings out of the registry. The read then gives
        // its default 3, not the 1 that the registry still holds.
        PutFile(folder.filePath("quillmere.ini"), "");
        QCOMPARE(ProgramStorage(folder.path()).GetProfile().GetInt("Property", "ViewMode", 3), 3);
    }

    // Each names its file and what becomes of it.
    void SettingsThatCannotBeReadAreToldOf()
    {
        const QTemporaryDir folder;
        const QString ini = QDir::toNativeSeparators(folder.filePath("quillmere.ini"));
        const QString registry = QDir::home().filePath(".config/quillmere/registry");
        // This file lies in the home folder and not in the temporary one, so its sound contents
        // are kept to be put back after each case.
        const QByteArray soundRegistry = FileBytes(registry);
        // The sound case comes with no notice, which shows that the others are due to the damage.
        // The pipe has no writer, so simply opening it to read would block.
        const std::tuple<const char*, std::function<bool()>, QString> cases[] = {
            {"sound", [] { return true; }, {}},
            {"ini folder", [&] { return QDir(folder.path()).mkdir("quillmere.ini"); },
             Text(StringId::SettingsLeftAlone).arg(ini)},
            {"ini pipe", [&] { return mkfifo(QFile::encodeName(ini), 0600) == 0; },
             Text(StringId::SettingsLeftAlone).arg(ini)},
            {"ini no text", [&] { return !PutFile(ini, "\x01\x02\x03").isEmpty(); },
             Text(StringId::SettingsKeptAside).arg(ini + ".damaged")},
            {"registry cut", [&] { return !PutFile(registry, soundRegistry + "HKEY_CURRENT_USER\\Cut").isEmpty(); },
             Text(StringId::SettingsPartlyRead).arg(registry, registry + ".damaged")},
        };
        for (const auto& [form, make, notice] : cases) {
            QVERIFY2(make(), form);
            ProgramStorage storage(folder.path());
            QCOMPARE(storage.TakeSettingsNotices(), notice.isEmpty() ? QStringList() : QStringList(notice));
            // Taking the notices also empties the list, so each is told only once.
            QVERIFY(storage.TakeSettingsNotices().isEmpty());
            // Clears the way for the next case: remove() deals with a file or a pipe, rmdir() with
            // a folder, and the last test accepts that nothing is left.
            QVERIFY(QFile::remove(ini) || QDir().rmdir(ini) || !QFileInfo::exists(ini));
            PutFile(registry, soundRegistry);
        }
    }

    // Where no copy can be made, the junk stays where it is and nothing is written over it.
    void AnIniFileOfJunkThatCannotBeKeptAsideIsLeftAlone()
    {
        const QTemporaryDir folder;
        const QString ini = folder.filePath("quillmere.ini");
        PutFile(ini, "\x01\x02\x03");
        // Made after the junk is written, since no file could be created later. Declared after the
        // folder, it is destroyed first, so the temporary folder can be deleted again.
        const ImmutableFolder fixed(folder.path());
        if (!fixed)
            QSKIP("The file system cannot keep a folder from being written");
        ProgramStorage storage(folder.path());
        QCOMPARE(storage.TakeSettingsNotices(), QStringList(Text(StringId::SettingsNotKeptAside).arg(ini)));
        QVERIFY(storage.GetProfile().IsLeftAlone());
        storage.GetProfile().WriteInt("Property", "ViewMode", 1);
        QVERIFY(!storage.GetProfile().Flush());
        // The flag on the folder does not stop writing to a file already in it, so the unchanged
        // bytes are the program's own doing.
        QCOMPARE(FileBytes(ini), "\x01\x02\x03");
        QVERIFY(!QFileInfo::exists(ini + ".damaged"));
    }

    // Its "don't ask again" could not be kept.
    void AnIniFileThatCannotBeOpenedBringsNoQuestionAboutTheDefaultBrowser()
    {
        const QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("quillmere.ini"));
        ProgramStorage storage(folder.path());
        bool asked = false;
        // The first answer is for the notice about the settings. The second is there only to note
        // a question that should not come and to close it, so here the operator is not done when
        // all is well.
        const ModalOperator user({AnswerMessage("OK"), [&](QWidget& window) {
                                      asked = true;
                                      window.close();
                                  }});
        CQuilApp program(storage);
        QVERIFY(program.InitInstance({}));
        QVERIFY(QTest::qWaitFor([&] { return program.GetMainFrame().isVisible(); }, WindowFixture::kPatience));
        // Leaves time for a question to come and be closed, and ends when no modal window is left.
        QVERIFY(QTest::qWaitFor([&] { return user.IsDone() || QApplication::activeModalWidget() == nullptr; }));
        QVERIFY(!asked);
    }

    void WhatIsThereButIsNoFileIsNotCalledMissing()
    {
        const QTemporaryDir folder;
        const QString pipe = folder.filePath("pipe.html");
        QCOMPARE(mkfifo(QFile::encodeName(pipe), 0600), 0);
        // Both exist, one as a pipe and one as a device, so the text must not say that they cannot
        // be found.
        for (const QString& path : {pipe, QString("/dev/null")})
            QCOMPARE(MissingFileText(path), path + " は通常のファイルではないため、開けません。");
        QCOMPARE(MissingFileText(folder.filePath("gone.html")), folder.filePath("gone.html") + " が見つかりません。");
    }

    // Over nothing yet, before the question that settings at their defaults bring, and once.
    void ADamagedRegistryFileIsToldOfOnceAndKept()
    {
        const QString registry = QDir::home().filePath(".config/quillmere/registry");
        const QByteArray damaged = FileBytes(registry) + "HKEY_CURRENT_USER\\Cut";
        // Written before the fixture is made, because its settings are in use even before Start,
        // as other tests show by writing to them.
        PutFile(registry, damaged);
        WindowFixture window;
        QString text;
        {
            const ModalOperator user({AnswerMessage("OK", &text)});
            QVERIFY(window.Start());
            QVERIFY(user.IsDone());
        }
        QVERIFY2(text.contains(QDir::toNativeSeparators(registry + ".damaged")), qPrintable(text));
        // No operator is waiting this time, as the notice is not to come again.
        QVERIFY(window.Start());
        window.Stop();
        // Compared after two runs, so the later one has not replaced the copy with something else.
        QCOMPARE(FileBytes(registry + ".damaged"), damaged);
        // The copy lies in the home folder, which outlives this test.
        QFile::remove(registry + ".damaged");
    }

    void ToolBarsComeBackAndOlderStatesGo()
    {
        WindowFixture window;
        window.GetProfile().WriteInt("ToolBarState(Ver1.2)-Bar8", "BarID", 1);
        // Looks the bar up afresh at each call, since every run has its own bars. It knows the bar
        // by its Back button and relies on one being there.
        const auto navigation = [&] {
            const auto bars = window.Frame().GetReBar().findChildren<CToolBarEx*>();
            return *std::ranges::find_if(bars, [](const CToolBarEx* bar) { return bar->FindButton(Command::Back); });
        };
        // Back has to stay in this list, or navigation() would not find the bar after the restart.
        const std::vector<Command> buttons{Command::Print, Command::None, Command::Back};
        QVERIFY(window.Start());
        navigation()->SetShownButtons(buttons);
        // The two toggles go opposite ways: the proxy bar is shown and the address bar hidden, so
        // neither result could come from the defaults.
        window.Send(Command::ToggleProxyBar);
        window.Send(Command::ToggleAddressBar);
        // A full exit is needed here, because SaveSession leaves the bars out.
        window.Send(Command::Exit);

        QVERIFY(window.Start());
        QVERIFY(navigation()->ShownButtons() == buttons);
        QVERIFY(window.Route().State(Command::ToggleProxyBar).checked);
        QVERIFY(!window.Bars().GetAddressBar().isVisible());
        QVERIFY(!FileBytes(window.Path("quillmere.ini")).contains("Ver1.2"));
    }

    void AbsurdStoredSizesLeaveAUsableWindow()
    {
        WindowFixture window;
        window.GetProfile().WriteInt("WindowPosition", "left", 2'000'000'000);
        // The right edge lies left of the left one, and the width of -4,000,000,000 does not even
        // fit into 32 bits.
        window.GetProfile().WriteInt("WindowPosition", "right", -2'000'000'000);
        window.GetProfile().WriteInt("Splitter", "splitter", 2'000'000'000);
        window.GetProfile().WriteInt("Splitter", "rightsplitter", -5);
        window.GetProfile().WriteInt("Property", "ViewMode", 9);
        QVERIFY(window.Start());
        // Only the top left corner has to lie on the screen; the size is checked apart, against
        // the one used in place of the absurd one.
        QVERIFY(window.Frame().screen()->geometry().contains(window.Frame().pos()));
        QCOMPARE(window.Frame().frameGeometry().size(), QSize(700, 550));
        // However far off the splitters are, the list keeps a small size that is not zero.
        QCOMPARE(window.Panes().GetListView().size(), QSize(10, 10));
    }
};

// The class is declared in a source file, so the code that moc makes for it is included below,
// where the class is already known.
QUILLMERE_WIDGET_TEST_MAIN(StartAndEndTest)
#include "start_and_end_test.moc"
