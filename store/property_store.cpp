/*
 * Moves the program's settings between a CPropertyStore and a profile. One table, ForEachProperty,
 * names the plain settings with their defaults and serves both directions: Load reads through it
 * and Save writes through it. Gestures, recently closed tabs and the address and title lists have
 * sections of their own, which the two methods must treat alike. Save also turns the open tabs
 * into the stored list of last open addresses, and at exit adds them to the recently closed ones
 * before that section is written.
 */
#include "store/property_store.h"

#include "base/code_page.h"
#include "base/profile.h"
#include "base/text_conv.h"
#include "store/profile_string_list.h"

#include <QSet>

namespace {

// The section and key names, MouseGestureSence included, are those in the stored profiles. Under a
// changed name an existing value would not be found, and the setting would fall back to its
// default.
const QString kPropertySection = QStringLiteral("Property");
const QString kGestureSection = QStringLiteral("Mouse Gesture");
const QString kRecentClosedSection = QStringLiteral("Recent Close Tabs");
const QString kGeneralKey = QStringLiteral("GeneralProperty");
const QString kSensitivityKey = QStringLiteral("MouseGestureSence");
const QString kTitlePrefix = QStringLiteral("Title");
const QString kUrlPrefix = QStringLiteral("URL");

constexpr int kMaxListEntries = 9998;
const NumberedValues kForceCloseTitles{"Force Close Titles", kTitlePrefix, kMaxListEntries};
const NumberedValues kForceCloseUrls{"Force Close URLs", kUrlPrefix, kMaxListEntries};
const NumberedValues kStartupUrls{"Startup URLs", kUrlPrefix, kMaxListEntries};
const NumberedValues kLastOpenUrls{"Last Open URLs", kUrlPrefix, kMaxListEntries};

// Shared by the table and ReadGeneral, so that both give the same options for a profile without
// the key.
constexpr qint32 kDefaultGeneral = 0x208F07F0;
constexpr qint32 kBold = 700;

// Calls `visit(key, field, default)` for the keys of the "Property" section, in the order in which they are written.
template <typename F>
void ForEachProperty(CPropertyStore& store, const SystemLook& look, F visit)
{
    // The default may have another type than the field, as with a plain number for a flags field.
    // The field's type alone decides how a value is read and written.
    visit("UseBrowser", store.useBrowser, BrowserChoice::OwnTabs);
    visit("OpenMode", store.openMode, OpenMode::LastFile);
    visit("MaxTabNum", store.maxTabNum, 100);
    visit("OpenFile", store.openFile, StoredText());
    visit("ViewMode", store.viewMode, ViewMode::Normal);
    visit("SortType", store.sortType, 4);
    visit("DefaultAmbientProperty", store.defaultDownloadFlags, kMultimediaFlags.toInt());
    visit(kGeneralKey, store.general, kDefaultGeneral);
    visit("RecentCloseHistoryCount", store.recentCloseHistoryCount, 16);
    visit("RecentCloseHistoryStrCount", store.recentCloseHistoryStrCount, 40);
    visit("UserAgent", store.userAgent, StoredText());
    visit("TabProperty", store.tabOptions, 0x8122);
    visit("TabPropertyLimitCount", store.tabLabelLimit, 30);
    visit("TabPropertyFixedWidth", store.tabFixedWidth, 100);
    visit("TabRightClick", store.tabRightClick, kTabRightClickMenu);
    visit("TabDoubleClick", store.tabDoubleClick, TabAction::BothLocks);
    visit("TabWheelClick", store.tabWheelClick, TabAction::Close);
    visit("TabShiftClick", store.tabShiftClick, TabAction::CloseOthers);
    visit("TabShiftWheelClick", store.tabShiftWheelClick, TabAction::CloseAll);
    visit("TabLeftWheelClick", store.tabLeftWheelClick, TabAction::Forward);
    visit("TabLeftRightClick", store.tabLeftRightClick, TabAction::Back);
    visit("ActiveTabTextColor", store.activeTabTextColor, 0xFF0000);
    visit("ActiveTabBackColor", store.activeTabBackColor, 0xFFFFFF);
    visit("UnActiveTabTextColor", store.inactiveTabTextColor, 0x333333);
    visit("UnActiveTabBackColor", store.inactiveTabBackColor, look.buttonFace);
    visit("BrowserWheelClick", store.browserWheelClick, Command::None);
    visit("BrowserDoubleClick", store.browserDoubleClick, Command::None);
    visit("BrowserCtrlWClick", store.browserCtrlWClick, Command::None);
    visit("BrowserCtrlRClick", store.browserCtrlRClick, Command::None);
    visit("BrowserShiftWClick", store.browserShiftWClick, Command::None);
    visit("BrowserShiftRClick", store.browserShiftRClick, Command::None);
    visit("BrowserAltWClick", store.browserAltWClick, Command::None);
    visit("BrowserAltRClick", store.browserAltRClick, Command::None);
    visit("BrowserLeftWClick", store.browserLeftWClick, Command::None);
    visit("BrowserLeftRClick", store.browserLeftRClick, Command::None);
    visit("HistoryPreservationDays", store.historyPreservationDays, 7);
    visit("HistoryMaxCount", store.historyMaxCount, 1000);

    // Builds keys such as ActiveTabFontName. Both fonts take their defaults from the system's
    // font, except for the weight, which is bold.
    const auto visitFont = [&](const QString& prefix, FontSetting& font) {
        visit(prefix + "Name", font.name, look.guiFont.name);
        visit(prefix + "Weight", font.weight, kBold);
        visit(prefix + "Italic", font.italic, look.guiFont.italic);
        visit(prefix + "Height", font.height, look.guiFont.height);
        visit(prefix + "Width", font.width, look.guiFont.width);
    };
    visitFont("ActiveTabFont", store.activeTabFont);
    visitFont("UnActiveTabFont", store.inactiveTabFont);
}

// Picks the conversion at compile time: texts are read as strings, flag types go through their
// fromInt, and numbers and enumerations are cast. The branches that do not apply are not
// instantiated, so a text default never has to convert to a number.
template <typename T>
void ReadProperty(const Profile& profile, const QString& key, T& field, auto fallback)
{
    if constexpr (std::is_same_v<T, StoredText>)
        field = profile.GetString(kPropertySection, key, fallback);
    else if constexpr (requires { T::fromInt(0); })
        field = T::fromInt(profile.GetInt(kPropertySection, key, qint32(fallback)));
    else
        field = T(profile.GetInt(kPropertySection, key, qint32(fallback)));
}

// Writes the value even when it equals the default. A profile that was saved once therefore keeps
// its values if a default in the table changes later.
template <typename T>
void WriteProperty(Profile& profile, const QString& key, const T& field)
{
    if constexpr (std::is_same_v<T, StoredText>)
        profile.WriteString(kPropertySection, key, field);
    else
        profile.WriteInt(kPropertySection, key, qint32(field));
}

// Leaves out empty texts, because an empty value would end the stored list at the next reading.
void AddUnique(QList<StoredText>& list, const StoredText& text)
{
    if (!text.IsEmpty() && !list.contains(text))
        list << text;
}

// Texts that read alike but hold other bytes are other texts.
QList<StoredText> ReadUnique(const Profile& profile, const NumberedValues& values)
{
    QList<StoredText> list;
    // The set spares a search through the list for each of up to 9998 entries. The list itself
    // keeps the order of the file, with the first of equal texts.
    QSet<std::pair<QString, QByteArray>> seen;
    for (StoredText& text : values.Read(profile)) {
        // A text that keeps no bytes of its own is told apart by its shown form alone. The key
        // must be made before the text is moved into the list.
        const std::pair key{text.Shown(), text.KeepsBytes() ? text.Bytes() : QByteArray()};
        if (!seen.contains(key)) {
            seen.insert(key);
            list << std::move(text);
        }
    }
    return list;
}

}  // namespace

GeneralOptions CPropertyStore::ReadGeneral(const Profile& profile)
{
    GeneralOptions options;
    ReadProperty(profile, kGeneralKey, options, kDefaultGeneral);
    return options;
}

void CPropertyStore::Load(const Profile& profile, const SystemLook& look)
{
    // A generic lambda, since each call brings another pair of field and default types.
    ForEachProperty(*this, look, [&](const QString& key, auto& field, auto fallback) {
        ReadProperty(profile, key, field, fallback);
    });

    gestureSensitivity = profile.GetInt(kGestureSection, kSensitivityKey, 6);
    CProfileStringList rows;
    rows.Read(profile, kGestureSection);
    // Without this, gestures that the profile does not hold would survive a second Load.
    ClearGestures();
    // A row such as LR,12 gives the strokes LR and the command with the number 12.
    for (int row = 0; row < rows.GetRowCount(); ++row)
        SetGesture(rows.GetField(row, 0), Command(CTextConv::LeadingInt(rows.GetField(row, 1))));

    ClearRecentClosed();
    // Runs from the highest number down because AddRecentClosed puts each tab in front: 3, 2, 1
    // ends as 1, 2, 3. Empty slots are skipped there for want of a title, so a gap does not end
    // this list. If two slots share an address, the lower number stays.
    for (int n = kMaxRecentClosed; n >= 1; --n) {
        AddRecentClosed(profile.GetString(kRecentClosedSection, kTitlePrefix + QString::number(n)),
                        profile.GetString(kRecentClosedSection, kUrlPrefix + QString::number(n)));
    }

    forceCloseTitles = ReadUnique(profile, kForceCloseTitles);
    forceCloseURLs = ReadUnique(profile, kForceCloseUrls);
    startupURLs = ReadUnique(profile, kStartupUrls);
    // Not made unique, since two tabs may have had the same address.
    lastOpenURLs = kLastOpenUrls.Read(profile);
}

void CPropertyStore::Save(Profile& profile, SaveMoment moment)
{
    QList<StoredText> openUrls;
    for (const PageLink& tab : std::as_const(m_openTabs)) {
        // While the program runs, the list must not offer to reopen a tab that is still open.
        if (moment == SaveMoment::AtExit)
            AddRecentClosed(tab.title, tab.url);
        // An empty value would end the list, and lose the tabs behind it.
        if (!tab.url.isEmpty())
            openUrls << tab.url;
    }

    // The empty look only fills in defaults, which this visitor ignores.
    ForEachProperty(*this, {},
                    [&](const QString& key, const auto& field, auto) { WriteProperty(profile, key, field); });

    profile.WriteInt(kGestureSection, kSensitivityKey, gestureSensitivity);
    CProfileStringList rows;
    // The strokes are written without quotes, so they must not contain a comma or begin with a
    // quote; ParseRow would split them differently.
    for (const auto [strokes, command] : gestures.asKeyValueRange())
        rows.AddRow(strokes + ',' + QString::number(qint32(command)));
    // Replaces only the numbered values, so the sensitivity written to the same section stays.
    rows.Write(profile, kGestureSection);

    // Writes every slot. Beyond the end of the list, value gives an empty tab, which overwrites
    // what an earlier, longer list left in the profile.
    for (int n = 1; n <= kMaxRecentClosed; ++n) {
        const ClosedTab tab = m_recentClosed.value(n - 1);
        profile.WriteString(kRecentClosedSection, kTitlePrefix + QString::number(n), tab.title);
        profile.WriteString(kRecentClosedSection, kUrlPrefix + QString::number(n), tab.url);
    }

    kForceCloseTitles.Write(profile, forceCloseTitles);
    kForceCloseUrls.Write(profile, forceCloseURLs);
    kStartupUrls.Write(profile, startupURLs);
    // Stores the tabs that are open now; the member lastOpenURLs keeps what Load read.
    kLastOpenUrls.Write(profile, openUrls);
}

TabPlacement CPropertyStore::GetTabPosition() const
{
    // Top wins over the other flags, and bottom over right. With none of the three set the strip
    // is at the bottom.
    if (tabOptions.testFlag(TabOption::StripAtTop))
        return TabPlacement::Top;
    const bool right = tabOptions.testFlag(TabOption::StripAtRight) && !tabOptions.testFlag(TabOption::StripAtBottom);
    return right ? TabPlacement::Right : TabPlacement::Bottom;
}

void CPropertyStore::SetTabPosition(TabPlacement placement)
{
    // Sets all three flags, because one left over from the former place could win in
    // GetTabPosition.
    tabOptions.setFlag(TabOption::StripAtTop, placement == TabPlacement::Top);
    tabOptions.setFlag(TabOption::StripAtBottom, placement == TabPlacement::Bottom);
    tabOptions.setFlag(TabOption::StripAtRight, placement == TabPlacement::Right);
}

// Puts a tab at the front and drops an older entry with the same address, so that reopening and
// closing a page moves it up instead of listing it twice. Tabs without a title are ignored.
void CPropertyStore::AddRecentClosed(const StoredText& title, const StoredText& url)
{
    if (title.IsEmpty())
        return;
    // Copied before the removal, since the arguments might refer to an entry that is about to be
    // removed.
    const ClosedTab closed{title, url};
    m_recentClosed.removeIf([&](const ClosedTab& tab) { return tab.url == closed.url; });
    m_recentClosed.prepend(closed);
    // One removal is enough, as a call adds at most one entry.
    if (m_recentClosed.size() > kMaxRecentClosed)
        m_recentClosed.removeLast();
}

QString CPropertyStore::GetRecentClosedTitle(int index) const
{
    // An index outside the list gives an empty title. Only the answer is shortened; the stored
    // title stays whole.
    return m_recentClosed.value(index).title.Left(quint32(recentCloseHistoryStrCount)).Shown();
}

// Like the two methods below, this changes the list in memory only; the profile receives it with
// the next Save.
void CPropertyStore::AddForceCloseTitle(const StoredText& pattern)
{
    AddUnique(forceCloseTitles, pattern);
}

void CPropertyStore::AddForceCloseURL(const StoredText& pattern)
{
    AddUnique(forceCloseURLs, pattern);
}

void CPropertyStore::AddStartupURL(const StoredText& url)
{
    AddUnique(startupURLs, url);
}
