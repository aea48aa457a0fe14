/*
 * Checks the texts exchanged with another browser: the item that asks it to open an address, and
 * its reply about a window. It also makes sure that nothing is started for an address that looks
 * like an option, and that nothing is listed or opened when no other browser is there.
 */
#include "app/integration/rules/browser_remote.h"

#include "platform/user_settings.h"
#include "tests/platform/harness/harness.h"

using namespace std::literals;

using BrowserRemoteTest = PlatformTest;

TEST_F(BrowserRemoteTest, AnAddressStaysInItsFieldAndIsNeverCut)
{
    const auto item = [](const std::u16string& field) { return u'"' + field + u"\",,0xFFFFFFFF,0x0,,,"; };
    const std::u16string longest(234, u'a');
    // A quote becomes %22, so an address cannot end its field early, and a backslash is escaped
    // only at the end, where it would swallow the closing quote. The limit of 234 counts bytes:
    // 118 kana take 236 in code page 932 and are refused, as is a letter that the code page lacks.
    const std::pair<std::u16string, std::optional<std::u16string>> cases[] = {
        {u"http://a.test/?x=1,2", item(u"http://a.test/?x=1,2")},
        {u"http://a.test/\",\"c:\\evil", item(u"http://a.test/%22,%22c:\\evil")},
        {u"a\\\"b\nc\\", item(u"a\\%22b%0Ac%5C")},
        {longest, item(longest)},
        {longest + u'a', std::nullopt},
        {std::u16string(118, u'あ'), std::nullopt},
        {u"http://a.test/한", std::nullopt},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(BrowserRemote::OpenUrlItem(address), expected);
}

TEST_F(BrowserRemoteTest, ReadsWindowReplies)
{
    const struct {
        std::string reply;
        std::u16string address;
        std::u16string title;
    } cases[] = {
        {R"("http://a/","Title","frame")", u"http://a/", u"Title"},
        {R"("","Title")", u"", u"Title"},
        {R"("http://a/","","third")", u"http://a/", u"third"},
        {R"("a\\b","say \"hi\"")", u"a\\b", u"say \"hi\""},
        {"\"a\",\"\x95\x5C\",\"x\"", u"a", u"表"},  // the second byte is a backslash
        {"\"a\",\"b\0junk\""s, u"a", u"b"},
        {"unquoted\\", u"unquoted", u""},
        {"", u"", u""},
        {'"' + std::string(254, 'a') + "\x82\xA0z\",\"t\"", std::u16string(254, u'a'), u"t"},
    };
    for (const auto& [reply, address, title] : cases) {
        const platform::OutsidePage page = BrowserRemote::ParseWindowInfo(reply);
        EXPECT_EQ(page.address, address) << reply;
        EXPECT_EQ(page.title, title) << reply;
    }
}

TEST_F(BrowserRemoteTest, AnAddressIsNoOption)
{
    const std::u16string existingProgram = platform::ExecutablePath();
    // The program does exist, being the test itself, so the refusal can only be due to the
    // address. A space in front of the dash does not help.
    for (const char16_t* address : {u"--gtest_list_tests", u" -remote x", u"/extoff"})
        EXPECT_FALSE(BrowserRemote::Start({existingProgram, platform::FirstWindow::Hidden}, address));
}

TEST_F(BrowserRemoteTest, WithoutOtherBrowsersNothingIsListedOrOpened)
{
    // The callback fails the test if it is called at all.
    const BrowserRemote remote([] { ADD_FAILURE() << "DDE is said to be unavailable"; });
    EXPECT_TRUE(remote.ListBrowserWindows().empty());
    EXPECT_FALSE(remote.OpenInRunning({u"NO-SUCH-BROWSER", platform::FirstWindow::Hidden}, u"http://a.test/"));
}
