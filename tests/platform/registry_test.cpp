/*
 * Covers what callers may expect of the registry on every platform: types, names, hives, deletion
 * and instances used side by side. Values are written through the fixture's m_registry, and where
 * storage matters they are read back through a new Registry after a flush, so that nothing is
 * answered from memory.
 */
#include "tests/platform/harness/harness.h"

using namespace platform;

namespace {

using RegistryTest = PlatformTest;
using Bytes = std::vector<std::uint8_t>;

// The last part is not ASCII, so these tests also cover how such key names are stored.
const RegistryKey kKey = UserKey(u"Software\\Maker\\製品");

}  // namespace

TEST_F(RegistryTest, ValuesOfEachTypeAreStored)
{
    const Texts texts = {u"", u"a\tb\r\n100% \\ \"😀\"", u"%PATH%", std::u16string(5000, u'あ')};
    // The first eight characters serve as the value's name, so names are tested too: one is empty,
    // and another, "a\tb\r\n100", holds a tab and a line break.
    for (const std::u16string& text : texts)
        ASSERT_TRUE(m_registry.WriteString(kKey, text.substr(0, 8), text));
    // 4,294,967,294 does not fit a signed 32-bit number, so a detour through one would show.
    ASSERT_TRUE(m_registry.WriteNumber(kKey, u"number", 0xFFFFFFFE));
    ASSERT_TRUE(m_registry.WriteBinary(kKey, u"bytes", {0, 10, 255}));
    ASSERT_TRUE(m_registry.WriteBinary(kKey, u"none", {}));
    ASSERT_TRUE(m_registry.Flush());

    const Registry later;
    for (const std::u16string& text : texts)
        EXPECT_EQ(later.ReadString(kKey, text.substr(0, 8)), text);
    EXPECT_EQ(later.ReadNumber(kKey, u"number"), 0xFFFFFFFE);
    EXPECT_EQ(later.ReadBinary(kKey, u"bytes"), (Bytes{0, 10, 255}));
    EXPECT_EQ(later.ReadBinary(kKey, u"none"), Bytes());
}

TEST_F(RegistryTest, NamesMatchInAnyCaseButTypesAndHivesMustBeRight)
{
    m_registry.WriteString(kKey, u"Name", u"1");
    // Same name in another case, so this replaces the string, type included.
    m_registry.WriteBinary(kKey, u"NAME", {1, 0, 0, 0});

    EXPECT_EQ(m_registry.ReadBinary(UserKey(u"software\\MAKER\\製品"), u"name"), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(m_registry.ReadString(kKey, u"Name"), std::nullopt);
    // Four bytes would be enough for a number, but the stored type decides, so there is no
    // conversion.
    EXPECT_EQ(m_registry.ReadNumber(kKey, u"Name"), std::nullopt);
    EXPECT_EQ(m_registry.ReadBinary(kKey, u"Other"), std::nullopt);
    EXPECT_EQ(m_registry.ReadBinary(ClassKey(kKey.path), u"Name"), std::nullopt);
}

TEST_F(RegistryTest, DeletingTakesWhatLiesBelowAndNothingBeside)
{
    const RegistryKey parent = UserKey(u"Software\\Maker");
    // Starts with the same text as the parent but is not below it, so matching by prefix without
    // the backslash would delete it too.
    const RegistryKey neighbour = UserKey(u"Software\\Maker Two");
    m_registry.WriteNumber(kKey, u"a", 1);
    m_registry.WriteNumber(neighbour, u"a", 1);
    m_registry.WriteNumber(neighbour, u"b", 2);
    // Only the key below was written to, and that makes its parent exist.
    EXPECT_TRUE(m_registry.HasKey(parent));

    m_registry.DeleteKey(parent);
    m_registry.DeleteValue(neighbour, u"A");
    // Deleting what is not there must do no harm.
    m_registry.DeleteValue(kKey, u"missing");
    ASSERT_TRUE(m_registry.Flush());

    const Registry later;
    EXPECT_FALSE(later.HasKey(parent));
    EXPECT_FALSE(later.HasKey(kKey));
    EXPECT_EQ(later.ReadNumber(neighbour, u"a"), std::nullopt);
    EXPECT_EQ(later.ReadNumber(neighbour, u"b"), 2);
}

TEST_F(RegistryTest, TwoInstancesKeepEachOthersChanges)
{
    {
        // Ends with the block and is never flushed by hand, so its destructor has to store its
        // change.
        Registry other;
        m_registry.WriteNumber(kKey, u"ours", 1);
        other.WriteNumber(kKey, u"theirs", 2);
    }
    // Stores after the other instance did, so it has to add to what is in storage now instead of
    // writing over it.
    ASSERT_TRUE(m_registry.Flush());

    const Registry later;
    EXPECT_EQ(later.ReadNumber(kKey, u"ours"), 1);
    EXPECT_EQ(later.ReadNumber(kKey, u"theirs"), 2);
}
