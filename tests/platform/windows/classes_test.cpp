// What the program writes into the registry's classes.
#include "app/integration/rules/bookmark_file_type.h"
#include "app/integration/rules/browser_registrar.h"
#include "tests/platform/harness/harness.h"

#include <windows.h>

using platform::ClassKey;

namespace {

class ClassesTest : public PlatformTest {
protected:
    std::u16string Value(const std::u16string& key) const
    {
        return m_registry.ReadString(platform::UserKey(u"Software\\Classes\\" + key), {}).value_or(u"none");
    }

    const Program m_program{uR"(C:\My Programs\renamed.exe)"};
    CBrowserRegistrar m_registrar{m_registry, m_program};
    BookmarkFileType m_fileType{m_registry, m_program};
};

}  // namespace

TEST_F(ClassesTest, TheDefaultBrowserIsAVerbOfTheWebTypes)
{
    EXPECT_FALSE(m_registrar.IsDefaultBrowser());
    m_registrar.SetDefaultBrowser(true);
    EXPECT_TRUE(m_registrar.IsDefaultBrowser());
    for (const std::u16string type : {u"htmlfile", u"http", u"https"}) {
        EXPECT_EQ(Value(type + u"\\shell"), u"Quillmere");
        EXPECT_EQ(Value(type + u"\\shell\\Quillmere"), u"Quillmere で開く");
        EXPECT_EQ(Value(type + u"\\shell\\Quillmere\\command"), uR"("C:\My Programs\renamed.exe" "%1")");
    }
    EXPECT_EQ(Value(u"InternetShortcut\\shell"), u"none");

    m_registrar.SetDefaultBrowser(false);
    EXPECT_FALSE(m_registrar.IsDefaultBrowser());
    EXPECT_EQ(Value(u"htmlfile\\shell"), u"opennew");
    for (const std::u16string type : {u"http", u"https", u"InternetShortcut"})
        EXPECT_EQ(Value(type + u"\\shell"), u"open");
    EXPECT_EQ(Value(u"https\\shell\\Quillmere"), u"Quillmere で開く");
}

TEST_F(ClassesTest, AnotherProgramsRegistrationIsLeftAlone)
{
    RegSetKeyValueW(HKEY_CLASSES_ROOT, L"https\\shell", nullptr, REG_SZ, L"Other", sizeof L"Other");
    m_registrar.SetDefaultBrowser(false);
    EXPECT_TRUE(m_registrar.IsDefaultVerb(u"https", u"Other"));
    EXPECT_EQ(Value(u"http\\shell"), u"none");
}

TEST_F(ClassesTest, TheAssociationComesAndGoesWhileTheServerStays)
{
    m_fileType.RegisterServer();
    ASSERT_TRUE(m_fileType.Associate());
    EXPECT_EQ(Value(u".kbm"), u"Quillmere.Document");
    EXPECT_EQ(Value(u"Quillmere.Document\\shell\\open\\command"), uR"("C:\My Programs\renamed.exe" /dde)");
    EXPECT_EQ(BookmarkFileType::FileInOpenCommand(Value(u"Quillmere.Document\\shell\\open\\ddeexec")), u"%1");

    EXPECT_TRUE(m_fileType.Unassociate());
    EXPECT_FALSE(m_registry.HasKey(ClassKey(u".kbm")));
    EXPECT_FALSE(m_registry.HasKey(ClassKey(u"Quillmere.Document\\shell")));
    EXPECT_EQ(Value(u"CLSID\\" + Value(u"Quillmere.Document\\CLSID") + u"\\LocalServer32"),
              uR"("C:\My Programs\renamed.exe")");

    m_fileType.Associate();
    m_registry.WriteString(ClassKey(u".kbm"), {}, u"Other.Document");
    m_fileType.Unassociate();
    EXPECT_EQ(Value(u".kbm"), u"Other.Document");
}
