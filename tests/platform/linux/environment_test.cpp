/*
 * Checks the user settings that are taken from the environment and the home folder: the proxy
 * variables, joined into one server list with its exceptions, and the folder for favorites.
 */
#include "platform/user_settings.h"

#include "tests/platform/harness/harness.h"
#include "tests/support/own_process.h"

using namespace platform;

using EnvironmentTest = PlatformTest;

TEST_F(EnvironmentTest, ProxyVariablesBecomeAServerList)
{
    // One server for both protocols is given once, without scheme or password. Different ones are
    // listed by protocol, with port 80 or, for socks, 1080 filled in. The exception .a.test yields
    // two entries, the domain itself and whatever is below it.
    const struct {
        std::vector<std::pair<const char*, const char*>> variables;
        std::u16string server;
        std::u16string bypass;
    } cases[] = {
        {{{"http_proxy", "http://user:secret@p:8080/"}, {"HTTPS_PROXY", "p:8080"}}, u"p:8080"},
        {{{"http_proxy", "http://p"}, {"https_proxy", "http://[::1]:3"}}, u"http=p:80;https=[::1]:3"},
        {{{"https_proxy", "p:1"}, {"no_proxy", ".a.test, *.b"}}, u"https=p:1", u"a.test;*.a.test;*.b"},
        {{{"all_proxy", "socks5://s"}}, u"socks=s:1080"},
    };
    // Another thread could read the environment while setenv changes it, so there must be none.
    ASSERT_EQ(OtherThreads().join(", "), "");
    for (const auto& [variables, server, bypass] : cases) {
        for (const auto& [name, value] : variables)
            setenv(name, value, true);
        const UserProxy proxy = ReadUserProxy(m_registry).value_or(UserProxy());
        EXPECT_TRUE(proxy.enabled);
        EXPECT_EQ(proxy.server, server);
        EXPECT_EQ(proxy.bypass, bypass);
        // Variables left over would leak into the next case.
        for (const auto& variable : variables)
            unsetenv(variable.first);
    }
}

TEST_F(EnvironmentTest, TheHomeFolderStandsInForMissingFavorites)
{
    EXPECT_EQ(UserFavoritesDirectory(m_registry), m_folder.u16string());
    // The folder is looked for at each call, so it counts as soon as it exists.
    create_directory(m_folder / "Favorites");
    EXPECT_EQ(UserFavoritesDirectory(m_registry), (m_folder / "Favorites").u16string());
}
