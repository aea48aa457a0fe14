#include "app/integration/rules/browser_registrar.h"

namespace {

constexpr char16_t kOwnVerb[] = u"Quillmere";
constexpr const char16_t* kWebTypes[] = {u"htmlfile", u"http", u"https"};
constexpr char16_t kDecidingType[] = u"https";
constexpr char kDecidingMediaType[] = "x-scheme-handler/https";

struct StandardVerb {
    const char16_t* type;
    const char16_t* verb;
};
constexpr StandardVerb kStandardVerbs[] = {
    {u"htmlfile", u"opennew"},
    {u"http", u"open"},
    {u"https", u"open"},
    {u"InternetShortcut", u"open"},
};

platform::DesktopEntry BrowserEntry()
{
    return {
        .id = "quillmere",
        .title = "Quillmere",
        .mediaTypes = {"text/html", "x-scheme-handler/http", kDecidingMediaType},
    };
}

}  // namespace

CBrowserRegistrar::CBrowserRegistrar(platform::Registry& registry, Program program)
    : m_registry(registry), m_program(std::move(program))
{
}

bool CBrowserRegistrar::IsDefaultBrowser() const
{
    if (platform::UsesDesktopEntries())
        return platform::IsDefaultDesktopEntry(BrowserEntry().id, kDecidingMediaType);
    return IsDefaultVerb(kDecidingType, kOwnVerb);
}

void CBrowserRegistrar::SetDefaultBrowser(bool on)
{
    if (on)
        Register();
    else if (IsDefaultBrowser())
        Unregister();
}

bool CBrowserRegistrar::RegisterVerb(const std::u16string& type, const std::u16string& verb,
                                     const std::u16string& command)
{
    const auto write = [&](const std::u16string& subkey, const std::u16string& value) {
        return m_registry.WriteString(platform::ClassKey(type + u"\\shell" + subkey), {}, value);
    };
    const auto define = [&] {
        return write(u'\\' + verb, verb + u" で開く") &&
               write(u'\\' + verb + u"\\command", u'"' + command + u"\" \"%1\"");
    };
    return (command.empty() || define()) && write({}, verb);
}

bool CBrowserRegistrar::IsDefaultVerb(const std::u16string& type, const std::u16string& verb) const
{
    return m_registry.ReadString(platform::ClassKey(type + u"\\shell"), {}) == verb;
}

void CBrowserRegistrar::Register()
{
    if (platform::UsesDesktopEntries()) {
        m_program.Install(BrowserEntry());
        return;
    }
    for (const char16_t* type : kWebTypes)
        RegisterVerb(type, kOwnVerb, m_program.path);
}

void CBrowserRegistrar::Unregister()
{
    if (platform::UsesDesktopEntries()) {
        platform::RemoveDesktopEntry(BrowserEntry());
        return;
    }
    for (const auto [type, verb] : kStandardVerbs)
        RegisterVerb(type, verb, {});
}
