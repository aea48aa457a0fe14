#include "platform/user_settings.h"

#include "tests/platform/harness/harness.h"

using namespace platform;

using UserSettingsTest = PlatformTest;

TEST_F(UserSettingsTest, PathsAreAbsolute)
{
    EXPECT_TRUE(std::filesystem::is_regular_file(ExecutablePath()));
    EXPECT_EQ(std::filesystem::path(ExecutablePath()).stem(), "platform_test");
    for (const std::filesystem::path path : {ExecutablePath(), UserDataDirectory(), UserCacheDirectory()})
        EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_NE(UserDataDirectory(), UserCacheDirectory());
}

TEST_F(UserSettingsTest, ANewUserHasNoProxy)
{
    EXPECT_FALSE(ReadUserProxy(m_registry));
}
