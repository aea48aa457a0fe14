// The desktop's own tools are the judges here.
#include "app/integration/rules/bookmark_file_type.h"
#include "app/integration/rules/browser_registrar.h"
#include "platform/shell.h"
#include "tests/platform/harness/peer.h"
#include "tests/support/own_process.h"

#include <QProcess>

#include <sys/stat.h>

namespace {

constexpr char kHttps[] = "x-scheme-handler/https";

// Makes the program the default browser and the opener of bookmark files, under a umask that lets everybody write.
const PeerRole kCarelessUser(u"careless-user", [](const Texts& program) {
    // This runs in a process of its own, so the test keeps its umask. Files made here without an
    // explicit mode would be writable by everybody.
    umask(0);
    platform::Registry registry;
    const Program given{program.at(0), [] { return "picture"; }};
    CBrowserRegistrar(registry, given).SetDefaultBrowser(true);
    BookmarkFileType(registry, given).Associate();
});

// What the tool prints, complaints included.
std::string Tool(const QString& name, const QStringList& arguments)
{
    QProcess process;
    // With both channels merged, a complaint shows up in the result and fails a comparison with
    // the expected text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(name, arguments);
    EXPECT_TRUE(process.waitForFinished(60'000)) << name.toStdString();
    return process.readAll().trimmed().toStdString();
}

std::string DefaultFor(const QString& mediaType)
{
    return Tool("xdg-mime", {"query", "default", mediaType});
}

// Gives each test a desktop of its own below the test's folder, which serves as the home folder.
// One rival program, other.desktop, is installed there, and the programs from MakeProgram leave
// their arguments in a file that AwaitArguments picks up.
class DesktopTest : public PlatformTest {
protected:
    DesktopTest()
    {
        // Without a display the opener does not look at the user's choices. The system's programs stay out of it.
        EXPECT_EQ(OtherThreads().join(", "), "");
        // The environment belongs to the whole process, so the check above makes sure that no
        // other thread could be reading it meanwhile.
        qputenv("DISPLAY", ":none");
        qputenv("XDG_DATA_DIRS", (m_folder / "system").c_str());
        qputenv("XDG_CONFIG_DIRS", (m_folder / "system").c_str());
        WriteFile(m_data / "applications/other.desktop",
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=true %u\n");
    }

    // A program that writes down its arguments.
    Program MakeProgram(const std::filesystem::path& folder) const
    {
        const std::filesystem::path path = m_folder / folder / "quillmere";
        // Brackets show where one argument ends: a single "a b" is written as [a b], two arguments
        // as [a][b].
        WriteFile(path, "#!/bin/sh\nprintf '[%s]' \"$@\" >\"$HOME/given\"\n");
        permissions(path, std::filesystem::perms::owner_all);
        return {path.u16string(), [] { return "picture"; }};
    }

    std::string AwaitArguments() const
    {
        // The opened program runs in a process of its own, so its file may appear some time after
        // the opener returns.
        EXPECT_TRUE(WaitUntil([&] { return !ReadFile(m_folder / "given").empty(); }));
        const std::string arguments = ReadFile(m_folder / "given");
        // Otherwise the next call would find the old arguments and return at once.
        remove(m_folder / "given");
        return arguments;
    }

    const std::filesystem::path m_data = m_folder / ".local/share";
    const std::filesystem::path m_choices = m_folder / ".config/mimeapps.list";
};

}  // namespace

TEST_F(DesktopTest, TheDefaultBrowserGetsAddressesWhereverItLies)
{
    // The second name holds quotes, spaces, a dollar and a percent sign, which all have a meaning
    // in the command line of a desktop entry and must be escaped there.
    for (const char* folder : {"plain", "my \"odd\" $folder 100%"}) {
        CBrowserRegistrar registrar(m_registry, MakeProgram(folder));
        registrar.SetDefaultBrowser(true);
        EXPECT_TRUE(registrar.IsDefaultBrowser());
        for (const char* type : {"text/html", "x-scheme-handler/http", kHttps})
            EXPECT_EQ(DefaultFor(type), "quillmere.desktop");
        // The validator prints nothing when it has no complaint.
        EXPECT_EQ(Tool("desktop-file-validate", {(m_data / "applications/quillmere.desktop").c_str()}), "");

        // The address must arrive as one argument, unchanged. A shell on the way would run $(id)
        // and split the text at the semicolon and the space.
        ASSERT_TRUE(platform::ShellOpen(u"https://a.test/?q=$(id);x y"));
        EXPECT_EQ(AwaitArguments(), "[https://a.test/?q=$(id);x y]");

        registrar.SetDefaultBrowser(false);
        EXPECT_FALSE(registrar.IsDefaultBrowser());
        // There was no earlier choice to return to, so none may remain.
        EXPECT_EQ(DefaultFor(kHttps), "");
    }
}

TEST_F(DesktopTest, UndoingGivesTheEarlierChoiceBack)
{
    // The comment, the added association and the choice for images have nothing to do with the
    // browser. They have to survive both the change and its undoing.
    const std::string before = "# mine\n[Added Associations]\nx-scheme-handler/https=b.desktop;\n\n"
                               "[Default Applications]\nimage/png=c.desktop\nx-scheme-handler/https=other.desktop\n";
    WriteFile(m_choices, before);
    CBrowserRegistrar registrar(m_registry, MakeProgram("bin"));
    registrar.SetDefaultBrowser(true);
    // The second call finds the program already chosen. It must not take that for the earlier
    // choice, or undoing would lead back to the program itself.
    registrar.SetDefaultBrowser(true);
    EXPECT_EQ(DefaultFor(kHttps), "quillmere.desktop");

    registrar.SetDefaultBrowser(false);
    EXPECT_EQ(DefaultFor(kHttps), "other.desktop");
    // The file has to be the same to the byte, not just equal in meaning.
    EXPECT_EQ(ReadFile(m_choices), before);
}

TEST_F(DesktopTest, AChoiceForTheRunningDesktopIsOvertakenToo)
{
    ASSERT_EQ(OtherThreads().join(", "), "");
    qputenv("XDG_CURRENT_DESKTOP", "Plain");
    // The lower-case name of the current desktop in front of mimeapps.list makes a file that takes
    // precedence over the general one. Writing only the general file would leave other.desktop in
    // charge.
    WriteFile(m_folder / ".config/plain-mimeapps.list",
              "[Default Applications]\nx-scheme-handler/https=other.desktop\n");
    CBrowserRegistrar registrar(m_registry, MakeProgram("bin"));
    registrar.SetDefaultBrowser(true);
    EXPECT_EQ(DefaultFor(kHttps), "quillmere.desktop");
    registrar.SetDefaultBrowser(false);
    EXPECT_EQ(DefaultFor(kHttps), "other.desktop");
}

TEST_F(DesktopTest, AnotherProgramsRegistrationIsLeftAlone)
{
    CBrowserRegistrar registrar(m_registry, MakeProgram("bin"));
    registrar.SetDefaultBrowser(true);
    Tool("xdg-mime", {"default", "other.desktop", kHttps});
    EXPECT_FALSE(registrar.IsDefaultBrowser());

    const std::string chosen = ReadFile(m_choices);
    // The user has chosen another program since, so undoing finds nothing of its own to take back
    // and must not touch the file.
    registrar.SetDefaultBrowser(false);
    EXPECT_EQ(ReadFile(m_choices), chosen);
}

TEST_F(DesktopTest, AssociatedBookmarkFilesOpenInTheProgram)
{
    // The space and the Japanese letters check that the path reaches the program whole, as a
    // single argument.
    const std::filesystem::path file = m_folder / "私の links.kbm";
    WriteFile(file, "\x01\x02");
    // Asks the tool anew at each call, since the answer changes with the association.
    const auto typeOfFile = [&] { return Tool("xdg-mime", {"query", "filetype", file.c_str()}); };
    BookmarkFileType fileType(m_registry, MakeProgram("bin"));

    ASSERT_TRUE(fileType.Associate());
    ASSERT_EQ(typeOfFile(), "application/x-quillmere-bookmarks");
    ASSERT_TRUE(platform::ShellOpenFile(file.u16string()));
    EXPECT_EQ(AwaitArguments(), '[' + file.string() + ']');

    EXPECT_TRUE(fileType.Unassociate());
    EXPECT_NE(typeOfFile(), "application/x-quillmere-bookmarks");
    EXPECT_EQ(DefaultFor("application/x-quillmere-bookmarks"), "");
}

// Whoever may change a desktop entry, a choice of programs or what leads to them chooses what runs at the next link.
TEST_F(DesktopTest, NobodyElseMayChangeWhatRunsWhateverTheUmask)
{
    using std::filesystem::perms;
    const std::filesystem::path entry = m_data / "applications/quillmere.desktop";
    WriteFile(entry, "[Desktop Entry]\n");
    // The entry exists beforehand and everybody may write to it, so creating new files with the
    // right mode is not enough: the old mode 666 has to become 644.
    permissions(entry, perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                           perms::others_read | perms::others_write);
    WriteFile(m_choices, "[Default Applications]\n");
    // The opposite case: a file that only its owner may read must not be opened up to others when
    // it is rewritten, so 600 stays 600.
    permissions(m_choices, perms::owner_read | perms::owner_write);
    const Program program = MakeProgram("my \"odd\" folder");
    {
        // The peer lives only in this block. Its destructor waits for the script to end, so the
        // checks below see the finished files.
        const Peer user(m_folder, kCarelessUser, {program.path});
    }

    ASSERT_EQ(DefaultFor(kHttps), "quillmere.desktop");
    ASSERT_EQ(DefaultFor("application/x-quillmere-bookmarks"), "quillmere-bookmarks.desktop");
    EXPECT_EQ(status(entry).permissions(),
              perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    EXPECT_EQ(status(m_choices).permissions(), perms::owner_read | perms::owner_write);
    const perms othersWrite = perms::group_write | perms::others_write;
    int checked = 0;
    for (const std::filesystem::path& top : {m_data, m_folder / ".config"}) {
        for (const auto& found : std::filesystem::recursive_directory_iterator(top)) {
            // The status would be that of the link's target, which may lie elsewhere.
            if (found.is_symlink())
                continue;
            EXPECT_EQ(found.status().permissions() & othersWrite, perms::none) << found.path();
            ++checked;
        }
    }
    // Without this the test would also pass if the walk had found next to nothing.
    EXPECT_GT(checked, 10);
}

TEST_F(DesktopTest, AnAssociationThatCannotBeStoredIsAFailure)
{
    // A folder in the place of the file cannot be written as one, whatever rights the user has.
    create_directory(m_choices);
    EXPECT_FALSE(BookmarkFileType(m_registry, MakeProgram("bin")).Associate());
}
