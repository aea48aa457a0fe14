/*
 * Puts the registry's file into bad states and checks what a Registry makes of them: damaged
 * lines, a folder, a pipe, or a parent that is no folder. The tests mostly write and flush through
 * one Registry, change the file behind its back and then read through a fresh one. Good values
 * must survive, damaged files are kept aside, and changes that could not be stored wait for the
 * next flush.
 */
#include "tests/platform/harness/harness.h"

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using std::filesystem::perms;

namespace {

class RegistryFileTest : public PlatformTest {
protected:
    const RegistryKey m_key = UserKey(u"Software\\Maker");
    const std::filesystem::path m_file = m_folder / ".config/quillmere/registry";
};

}  // namespace

TEST_F(RegistryFileTest, DamageCostsOnlyTheLinesThatItHit)
{
    m_registry.WriteString(m_key, u"a", u"kept");
    m_registry.WriteString(m_key, u"b", u"cut off");
    ASSERT_TRUE(m_registry.Flush());
    EXPECT_EQ(status(m_file).permissions(), perms::owner_read | perms::owner_write);
    const std::string whole = ReadFile(m_file);
    // Damage at both ends: a first line that is not valid UTF-8, and three bytes cut off the last
    // line, which holds b.
    const std::string damaged = "\xFF\xFE junk\n" + whole.substr(0, whole.size() - 3);
    WriteFile(m_file, damaged);

    Registry later;
    // Gives Flush something to store, so that the damaged file really is replaced.
    later.WriteNumber(m_key, u"c", 1);
    ASSERT_TRUE(later.Flush());
    EXPECT_EQ(later.ReadString(m_key, u"a"), u"kept");
    EXPECT_EQ(later.ReadString(m_key, u"b"), std::nullopt);
    EXPECT_EQ(ReadFile(m_file.string() + ".damaged"), damaged);
}

// Each damage is kept whole under a name of its own, and the start is told where.
TEST_F(RegistryFileTest, EveryDamagedFileIsKeptUnderANewName)
{
    m_registry.WriteString(m_key, u"a", u"kept");
    ASSERT_TRUE(m_registry.Flush());
    EXPECT_EQ(Registry().Trouble(), std::nullopt);
    const std::string sound = ReadFile(m_file);

    std::vector<std::string> kept;
    for (const std::string junk : {"junk one\n", "junk two\n"}) {
        // Starts from the sound text each time, so the second round's damage is only its own junk
        // line.
        WriteFile(m_file, sound + junk);
        Registry later;
        const auto trouble = later.Trouble();
        ASSERT_TRUE(trouble.has_value());
        EXPECT_EQ(trouble->path, m_file.u16string());
        later.WriteNumber(m_key, u"b", 1);
        ASSERT_TRUE(later.Flush());
        EXPECT_EQ(ReadFile(trouble->keptAt), sound + junk);
        kept.push_back(std::filesystem::path(trouble->keptAt).filename().string());
    }
    // The second file gets a number because the first name is taken, so the earlier copy is not
    // overwritten.
    EXPECT_EQ(kept, (std::vector<std::string>{"registry.damaged", "registry.damaged-2"}));
    EXPECT_EQ(Registry().ReadString(m_key, u"a"), u"kept");
}

TEST_F(RegistryFileTest, AFileThatCannotBeReadIsToldOfAndLeftAlone)
{
    create_directories(m_file);
    const auto trouble = Registry().Trouble();
    ASSERT_TRUE(trouble.has_value());
    EXPECT_EQ(trouble->path, m_file.u16string());
    // Nothing was moved aside, so there is no place to name.
    EXPECT_TRUE(trouble->keptAt.empty());
}

TEST_F(RegistryFileTest, ChangesThatCannotBeStoredAreKeptForTheNextTry)
{
    WriteFile(m_file.parent_path(), "a file where the folder should be");
    m_registry.WriteNumber(m_key, u"a", 1);
    EXPECT_FALSE(m_registry.Flush());

    remove(m_file.parent_path());
    // Nothing is written to the registry again: the change from the failed flush must still be in
    // memory.
    EXPECT_TRUE(m_registry.Flush());
    EXPECT_EQ(Registry().ReadNumber(m_key, u"a"), 1);
}

// A pipe would wait for a writer for ever, and a folder reads as nothing: neither is taken for the registry.
TEST_F(RegistryFileTest, WhatIsNoFileIsNeitherReadNorReplaced)
{
    create_directories(m_file.parent_path());
    ASSERT_EQ(mkfifo(m_file.c_str(), 0600), 0);
    // Runs in a thread of its own, because opening a pipe to read would block until a writer
    // comes.
    auto started = std::async(std::launch::async, [] {
        Registry registry;
        registry.WriteNumber(UserKey(u"Software\\Maker"), u"a", 1);
        return registry.Flush();
    });
    // Noted before the loop below frees a stuck reader, which would otherwise hide the wait.
    // Asserting here at once would hang, since the destructor of a future from std::async waits
    // for its thread.
    const bool ended = started.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Lets each read that waits go, so that the test ends either way.
    while (started.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        close(open(m_file.c_str(), O_WRONLY | O_NONBLOCK));
    ASSERT_TRUE(ended);
    EXPECT_FALSE(started.get());
    EXPECT_TRUE(is_fifo(m_file));
}
