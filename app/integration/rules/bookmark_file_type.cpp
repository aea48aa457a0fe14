/*
 * Registers the bookmark file type in one of two ways: as a desktop entry where the platform uses
 * those, otherwise as default values under the registry's class keys. Associate and
 * FileInOpenCommand share the text of the open command, so what is registered is also what gets
 * recognised.
 */
#include "app/integration/rules/bookmark_file_type.h"

#include <algorithm>

namespace {

const std::u16string kExtension = u".kbm";
const std::u16string kTypeId = u"Quillmere.Document";
const std::u16string kTypeName = u"Quillmere Bookmark File";
// Built from kTypeId, which must stay above it: the strings of one file are initialised in the
// order of their definition.
const std::u16string kIconKey = kTypeId + u"\\DefaultIcon";
const std::u16string kVerbsKey = kTypeId + u"\\shell";
const std::u16string kOpenCommandStart = u"[open(\"";
const std::u16string kOpenCommandEnd = u"\")]";

// Cuts each UTF-16 unit down to a char, so it suits only ASCII text such as the constants above.
std::string Ascii(const std::u16string& text)
{
    return {text.begin(), text.end()};
}

// Used for installing and removing alike, so that both mean the same entry.
platform::DesktopEntry BookmarkEntry()
{
    return {
        .id = "quillmere-bookmarks",
        .title = "Quillmere",
        .mediaTypes = {"application/x-quillmere-bookmarks"},
        .ownType = {{.pattern = '*' + Ascii(kExtension), .description = Ascii(kTypeName)}},
    };
}

}  // namespace

BookmarkFileType::BookmarkFileType(platform::Registry& registry, Program program)
    : m_registry(registry), m_program(std::move(program))
{
}

bool BookmarkFileType::Associate()
{
    if (platform::UsesDesktopEntries())
        return m_program.Install(BookmarkEntry());
    const std::u16string program = m_program.QuotedPath();
    // The extension comes last and Write stops at the first failure, so files are not pointed at a
    // half-written type.
    return Write({
        {kTypeId, kTypeName},
        {kIconKey, m_program.path + u",0"},
        {kVerbsKey + u"\\open\\command", program + u" /dde"},
        {kVerbsKey + u"\\open\\ddeexec", kOpenCommandStart + u"%1" + kOpenCommandEnd},
        {kVerbsKey + u"\\print\\command", program + uR"( /p "%1")"},
        {kVerbsKey + u"\\printto\\command", program + uR"( /pt "%1" "%2" "%3" "%4")"},
        {kExtension, kTypeId},
    });
}

bool BookmarkFileType::Unassociate()
{
    if (platform::UsesDesktopEntries())
        return platform::RemoveDesktopEntry(BookmarkEntry());
    // Another program may have taken the extension over; it is removed only while it still names
    // our type.
    if (m_registry.ReadString(platform::ClassKey(kExtension), {}) == kTypeId)
        m_registry.DeleteKey(platform::ClassKey(kExtension));
    m_registry.DeleteKey(platform::ClassKey(kIconKey));
    m_registry.DeleteKey(platform::ClassKey(kVerbsKey));
    // Success is judged by the verbs being gone. The type's own key and name stay.
    return !m_registry.HasKey(platform::ClassKey(kVerbsKey));
}

void BookmarkFileType::RegisterServer()
{
    if (platform::UsesDesktopEntries())
        return;
    const std::u16string classKey = std::u16string(u"CLSID\\") + kClassId;
    Write({
        {kTypeId, kTypeName},
        {kTypeId + u"\\CLSID", kClassId},
        {classKey, kTypeName},
        {classKey + u"\\ProgID", kTypeId},
        {classKey + u"\\InprocHandler32", u"ole32.dll"},
        {classKey + u"\\LocalServer32", m_program.QuotedPath()},
    });
}

std::optional<std::u16string> BookmarkFileType::FileInOpenCommand(std::u16string_view command)
{
    if (!command.starts_with(kOpenCommandStart))
        return std::nullopt;
    command.remove_prefix(kOpenCommandStart.size());
    // From [open("C:\a.kbm")] the prefix goes, the file runs up to the next quote, and exactly ")]
    // must remain. An empty name, a missing end or a second command after the first gives nullopt.
    const std::u16string_view file = command.substr(0, command.find(u'"'));
    if (file.empty() || command.substr(file.size()) != kOpenCommandEnd)
        return std::nullopt;
    return std::u16string(file);
}

// Values written before a failure stay in place.
bool BookmarkFileType::Write(std::initializer_list<DefaultValue> values)
{
    return std::ranges::all_of(values, [this](const DefaultValue& value) {
        return m_registry.WriteString(platform::ClassKey(value.key), {}, value.text);
    });
}
