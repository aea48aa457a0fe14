#include "platform/shell.h"

#include "platform/user_settings.h"
#include "tests/platform/harness/echo.h"

using namespace platform;

using ShellTest = PlatformTest;

TEST_F(ShellTest, EachArgumentReachesAProgramAsOne)
{
    const Texts arguments = {u"a b", u"", u"x\" -evil \"y", u"C:\\a b\\", u"\\\\\"", u"$(id);&|*", u"%PATH%", u"日本😀"};
    EXPECT_EQ(Peer(m_folder, kEcho, arguments).AwaitReports(arguments.size()), arguments);
}

TEST_F(ShellTest, ALocalProgramGetsTheParametersAsTyped)
{
    const Peer peer(m_folder, kEcho);
    ASSERT_TRUE(ShellOpenFile(ExecutablePath(), peer.Parameters() + u" -a \"b c\""));
    EXPECT_EQ(peer.AwaitReports(2), (Texts{u"-a", u"b c"}));
}

TEST_F(ShellTest, WhatIsNotThereIsAFailure)
{
    const std::u16string missing = (m_folder / "missing.txt").u16string();
    EXPECT_FALSE(StartProgram(u"no-such-program", {u"x"}));
    EXPECT_FALSE(ShellOpenFile(missing));
    EXPECT_FALSE(ShellOpen(missing));
    EXPECT_FALSE(ShellOpen(u""));
}
