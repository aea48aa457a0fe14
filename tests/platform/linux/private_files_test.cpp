/*
 * Exercises the replacing of private files, the making of private folders and the removal of
 * leftovers from writes that were cut short, all on real files in the test's own folder. The
 * fixture clears the umask around each test, so any mode that shuts others out has to come from
 * the code under test. The checks compare modes, contents and directory listings afterwards, so
 * stray temporary files show up too. One test has a second process replace a large file again and
 * again while this one cleans up beside it.
 */
#include "platform/private_files.h"
#include "tests/platform/harness/peer.h"
#include "tests/support/own_process.h"

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using std::filesystem::perms;

namespace {

// Arguments: the file, how many times to replace it. Reports how many of the writes failed.
const PeerRole kWriter(u"writer", [](const Texts& arguments) {
    // 16 MiB, or 16,777,216 bytes, so that each write lasts long enough for the test to catch its
    // temporary file.
    const std::string bytes(16 << 20, 'x');
    int failed = 0;
    // The count arrives as UTF-16, and since digits are ASCII, copying unit by unit into a narrow
    // string keeps them: u"30" gives 30 writes.
    for (int n = std::stoi(std::string(arguments[1].begin(), arguments[1].end())); n > 0; --n)
        failed += ReplacePrivateFile(arguments[0], bytes) != PrivateWrite::Done;
    Peer::Report(failed == 0 ? u"all written" : u"some failed");
});

constexpr perms kOwnerFile = perms::owner_read | perms::owner_write;

class PrivateFilesTest : public PlatformTest {
protected:
    // Even a umask that would let everybody in leaves others out.
    void SetUp() override
    {
        // The umask belongs to the whole process, so files made by any other running thread would
        // be affected as well. A failure lists those threads.
        ASSERT_EQ(OtherThreads().join(", "), "");
        // umask returns the mask that it replaces, which TearDown puts back.
        m_umask = umask(0);
    }
    void TearDown() override { umask(m_umask); }

    // Follows links, so for a link this is the mode of the file it names.
    perms ModeOf(const std::filesystem::path& path) const { return status(path).permissions(); }

    mode_t m_umask = 0;
    // Runs while the fixture is constructed, before SetUp clears the umask, so this folder gets
    // the usual mode. It needs m_folder, which the base class has set up by then.
    const std::filesystem::path m_files = [this] {
        create_directories(m_folder / "files");
        return m_folder / "files";
    }();
};

}  // namespace

TEST_F(PrivateFilesTest, NewFoldersAndFilesAreTheOwnersAlone)
{
    const auto top = m_folder / "new";
    const auto folder = top / "below";
    ASSERT_TRUE(MakePrivateFolder(folder.u16string()));
    // The missing parent is created on the way and must be as closed as the folder asked for.
    EXPECT_EQ(ModeOf(top), perms::owner_all);
    EXPECT_EQ(ModeOf(folder), perms::owner_all);
    // A folder that already exists counts as success.
    EXPECT_TRUE(MakePrivateFolder(folder.u16string()));

    const auto registry = m_folder / ".config/quillmere/registry";
    m_registry.WriteNumber(UserKey(u"Software\\Maker"), u"a", 1);
    ASSERT_TRUE(m_registry.Flush());
    EXPECT_EQ(ModeOf(registry), kOwnerFile);
    EXPECT_EQ(ModeOf(registry.parent_path()), perms::owner_all);
}

// A folder that is there, such as a portable copy's, stays as its user made it; so does a stricter file.
TEST_F(PrivateFilesTest, WhatIsThereKeepsItsModeButLetsNobodyElseIn)
{
    const auto file = m_files / "file";
    // Mode before, mode after, result. The new mode is what the old one shares with 0600: 0777 and
    // 0640 become 0600, while 0200 stays 0200.
    const std::tuple<perms, perms, PrivateWrite> cases[] = {
        {perms::all, kOwnerFile, PrivateWrite::Done},
        {perms::owner_read | perms::owner_write | perms::group_read, kOwnerFile, PrivateWrite::Done},
        {perms::owner_write, perms::owner_write, PrivateWrite::Done},
    };
    for (const auto& [before, after, result] : cases) {
        WriteFile(file, "old");
        permissions(file, before);
        EXPECT_EQ(ReplacePrivateFile(file.u16string(), "new"), result);
        EXPECT_EQ(ModeOf(file), after);
        // The third case leaves a file that its owner may not read, so it is opened up before its
        // content is checked.
        permissions(file, perms::owner_all);
        EXPECT_EQ(ReadFile(file), result == PrivateWrite::Done ? "new" : "old");
    }
    permissions(m_files, perms::all);
    EXPECT_TRUE(MakePrivateFolder(m_files.u16string()));
    EXPECT_EQ(ModeOf(m_files), perms::all);
    permissions(m_files, perms::owner_all);
}

TEST_F(PrivateFilesTest, ALinkIsFollowedAndAFolderNotReplaced)
{
    const auto target = m_files / "target";
    const auto link = m_files / "link";
    WriteFile(target, "old");
    create_symlink(target, link);
    ASSERT_EQ(ReplacePrivateFile(link.u16string(), "new"), PrivateWrite::Done);
    EXPECT_TRUE(is_symlink(link));
    EXPECT_EQ(ReadFile(target), "new");

    create_directories(m_files / "folder");
    // A folder in the file's place and a missing parent folder both give NotCreated, and neither
    // path is changed or created.
    EXPECT_EQ(ReplacePrivateFile((m_files / "folder").u16string(), "new"), PrivateWrite::NotCreated);
    EXPECT_EQ(ReplacePrivateFile((m_files / "missing/file").u16string(), "new"), PrivateWrite::NotCreated);
    // Target, link and folder: the failed attempts left no temporary file, nor a folder named
    // "missing".
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_files), {}), 3);
}

// In a folder that others may write, such as that of a shared portable copy, another user plants a link to a file
// of ours: the link goes, and the file that it named stays as it was.
TEST_F(PrivateFilesTest, ALinkOfAnotherUserIsReplacedNotFollowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Only the superuser can plant a link as another user";
    const auto diary = m_folder / "diary";
    const auto link = m_files / "history.dat";
    WriteFile(diary, "mine");
    create_symlink(diary, link);
    constexpr uid_t kSomebodyElse = 65534;
    // lchown changes the owner of the link itself, where chown would follow it and give away the
    // diary.
    ASSERT_EQ(lchown(link.c_str(), kSomebodyElse, kSomebodyElse), 0);
    ASSERT_EQ(ReplacePrivateFile(link.u16string(), "history"), PrivateWrite::Done);
    EXPECT_EQ(ReadFile(diary), "mine");
    // A plain file now stands where the link was, with the mode of a new private file rather than
    // that of the diary.
    EXPECT_FALSE(is_symlink(link));
    EXPECT_EQ(ReadFile(link), "history");
    EXPECT_EQ(ModeOf(link), kOwnerFile);
}

// Only what a write that was cut short leaves: the name, a dot and six letters or digits, in a plain file.
TEST_F(PrivateFilesTest, OnlyUnfinishedWritesAreRemoved)
{
    const auto file = m_files / "history.dat";
    // The last two fit the pattern and have to go, while the file itself stays.
    for (const char* name : {"history.dat", "history.dat.quillmere-aZ09xQ", "history.dat.quillmere-AbCdEf"})
        WriteFile(m_files / name, "x");
    // What the user may have named so: six letters after the name are no sign of ours.
    const std::vector<std::string> others = {"history.dat.damaged",
                                             "history.dat.backup",
                                             "history.dat.aZ09xQ",
                                             "history.dat.quillmere-ab-12c",
                                             "history.dat.quillmere-abcdefg",
                                             "history.dat.quillmere-abcde",
                                             "xhistory.dat.quillmere-abcdef",
                                             "history.dat.quillmere-folder",
                                             "history.dat.quillmere-linked"};
    // "folder" and "linked" have six letters, so their names do fit, and only being a folder or a
    // link spares them.
    for (const std::string& name : others) {
        if (name.ends_with("folder"))
            create_directories(m_files / name / "x");
        else if (name.ends_with("linked"))
            create_symlink(m_files / "history.dat", m_files / name);
        else
            WriteFile(m_files / name, "x");
    }

    RemoveUnfinishedWrites(file.u16string());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_files))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so both lists are sorted before they are compared.
    std::ranges::sort(left);
    std::vector<std::string> expected = others;
    expected.push_back("history.dat");
    std::ranges::sort(expected);
    EXPECT_EQ(left, expected);
}

TEST_F(PrivateFilesTest, WhatAnotherProcessIsWritingStays)
{
    const auto file = m_files / "history.dat";
    const Peer writer(m_folder, kWriter, {file.u16string(), u"30"});
    const auto writing = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(m_files))
            if (entry.path().filename().string().starts_with("history.dat.quillmere-"))
                return true;
        return false;
    };
    int whileWriting = 0;
    // Cleans up for as long as the writer has reported nothing. The count is read after each pass,
    // so the body runs at least once.
    for (std::size_t reports = 0; reports == 0; reports = writer.AwaitReports(0).size()) {
        if (writing()) {
            RemoveUnfinishedWrites(file.u16string());
            ++whileWriting;
        }
        ProcessEvents();
    }
    // Without one cleanup during a write the test would prove nothing.
    EXPECT_GT(whileWriting, 0);
    // Had a cleanup removed a file still being written, its replacement would have failed and the
    // report would be "some failed".
    EXPECT_EQ(writer.AwaitReports(1), Texts{u"all written"});
}

TEST_F(PrivateFilesTest, UnfinishedWritesAreRemovedBesideTheFileThatALinkNames)
{
    const auto real = m_folder / "conf" / "real.ini";
    WriteFile(real, "[a]");
    WriteFile(m_folder / "conf" / "real.ini.quillmere-aZ09xQ", "cut short");
    create_symlink(real, m_files / "quillmere.ini");
    // The link has to be resolved first: the leftover lies in the target's folder and carries the
    // target's name, real.ini, not quillmere.ini.
    RemoveUnfinishedWrites((m_files / "quillmere.ini").u16string());
    EXPECT_FALSE(exists(m_folder / "conf" / "real.ini.quillmere-aZ09xQ"));
    EXPECT_EQ(ReadFile(real), "[a]");
}
