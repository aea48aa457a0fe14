#include "store/document.h"

#include "base/message_boxes.h"
#include "base/profile.h"

#include <QMimeData>

namespace {

// The sheets of every tree suggest the addresses of the history.
LinkTreeEx::Services TreeServices(const CQuilDoc::Services& services, const CDragSourceTag& sourceTag,
                                  const LinkTreeSnapshot& history)
{
    return {services.messages, services.sheets, services.clipboard, sourceTag, history};
}

}  // namespace

CQuilDoc::CQuilDoc(const Services& services, const SystemLook& look, const QString& programDirectory)
    : m_services(services), m_programDirectory(programDirectory),
      m_favorites(TreeKind::Favorites, TreeServices(services, m_sourceTag, m_history)),
      m_history(TreeKind::History, TreeServices(services, m_sourceTag, m_history)),
      m_extractedLinks(TreeKind::ExtractedLinks, TreeServices(services, m_sourceTag, m_history)),
      m_opener(m_settings, services.internet, services.browsers, m_tabs),
      m_file({m_favorites, m_settings, m_sourceTag, services.messages, m_dialogs, m_favoriteView, m_opener})
{
    m_settings.Load(services.profile, look);
    NameRoot(m_history, Text(StringId::History));
    NameRoot(m_extractedLinks, Text(StringId::ExtractedLinks));
    AddCommands();
    connect(&m_file, &BookmarkFile::FavoritesReplaced, this, &CQuilDoc::UpdateAllViewsAndNotify);
    m_file.OnNewDocument();
}

CQuilDoc::~CQuilDoc()
{
    SaveSettings(SaveMoment::AtExit);
    SaveHistory();
}

void CQuilDoc::NameRoot(LinkTree& tree, const QString& title)
{
    LinkItem root = *tree.Find(kRootId);
    root.SetTitle(title);
    root.SetFlag(ItemFlag::Expanded, true);
    tree.SetItem(kRootId, root);
}

bool CQuilDoc::IsAcceptableData(const QMimeData* data)
{
    return data && (HasItemRecords(*data) || data->hasText() || data->hasFormat("UniformResourceLocator") ||
                    data->hasFormat("NetscapeBookmark"));
}

bool CQuilDoc::OpenItem(LinkTreeEx& tree, ItemId id, bool newTab, bool forceNew, OpenMark mark)
{
    const bool hadRoom = m_opener.Open(tree, id, newTab, forceNew);
    if (mark == OpenMark::Modified)
        m_file.SetModified();
    return hadRoom;
}

bool CQuilDoc::SaveSettings(SaveMoment moment)
{
    m_settings.Save(m_services.profile, moment);
    if (m_services.profile.Flush())
        return true;
    if (!m_services.profile.IsLeftAlone())
        m_services.messages.Tell(StringId::SaveSettingsFailed);
    return false;
}

void CQuilDoc::UpdateAllViewsAndNotify()
{
    RefreshViews();
    emit FavoritesChanged();
}
