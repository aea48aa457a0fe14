/*
 * Checks the conversion between UTF-16 and code page 932 in both directions, including what cannot
 * be converted.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace std::literals;

TEST(CodePage, ConvertsBothWays)
{
    constexpr std::pair<std::u16string_view, std::string_view> kCases[] = {
        {u"", ""},
        {u"C:\\a~b", "C:\\a~b"},
        {u"a\0b"sv, "a\0b"sv},
        {u"表ソ", "\x95\x5C\x83\x5C"},
        {u"ｷｬﾝｾﾙ", "\xB7\xAC\xDD\xBE\xD9"},
        {u"\uFF5E\uFF0D", "\x81\x60\x81\x7C"},
        // These have several codes; files must get the same one on every system.
        {u"①髙ⅰ≒", "\x87\x40\xFB\xFC\xFA\x40\x81\xE0"},
        {u"\uE000", "\xF0\x40"},
    };
    for (const auto& [text, bytes] : kCases) {
        EXPECT_EQ(EncodeCp932(text), bytes);
        EXPECT_EQ(DecodeCp932(bytes), text);
    }
}

TEST(CodePage, RefusesWhatItLacksAndGivesNoLookAlike)
{
    // The last text is half of a surrogate pair. One character without a code makes the whole text
    // fail, so nothing is silently lost.
    for (const std::u16string_view text : {u"café", u"한", u"a😀", u"\xD800"})
        EXPECT_EQ(EncodeCp932(text), std::nullopt);
}

TEST(CodePage, ReadsOnAfterBytesThatMeanNothing)
{
    // The pair 85 40 stands for no character, and the final 82 lacks its second byte. What they
    // turn into is left open.
    const std::u16string text = DecodeCp932("a\x85\x40 b\x82\xA0\x82");
    EXPECT_TRUE(text.starts_with(u'a'));
    EXPECT_NE(text.find(u" bあ"), text.npos);
}
