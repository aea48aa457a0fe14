#include "app/dialogs/window_dialogs.h"

#include "app/bookmark_files.h"
#include "app/dialogs/export_dialog.h"
#include "app/dialogs/url_list_dialog.h"
#include "app/frame/main_frame.h"
#include "app/integration/browser_bridge.h"
#include "app/integration/rules/browser_registrar.h"
#include "app/integration/running_program.h"
#include "app/options/options_sheet.h"
#include "kit/widget_message_boxes.h"
#include "store/document.h"

#include <QFileDialog>

std::optional<QString> WindowDialogs::AskSavePath(const QString& proposal)
{
    return ChooseFileToSave(CurrentDialogParent(), BookmarkFileChoice(), proposal);
}

std::optional<QString> WindowDialogs::AskFolder(const QString& caption, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(&m_frame, caption, start);
    return folder.isEmpty() ? std::nullopt : std::optional(QDir::toNativeSeparators(folder));
}

std::optional<ExportChoice> WindowDialogs::AskExport()
{
    CExportDlg dialog(&m_frame);
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Choice()) : std::nullopt;
}

bool WindowDialogs::RunUrlList()
{
    QList<PageLink> pages;
    if (m_document.Settings().TestGeneral(General::ListOutsideBrowsers))
        pages = m_browsers.ListBrowserWindows();
    m_frame.GetPanes().GetTabHost().FillTabList(pages);
    CUrlListDlg dialog(pages, m_document.GetFavorites(), m_document.GetCurrentFolder(), &m_frame);
    return dialog.Run(m_document.GetServices().messages);
}

void WindowDialogs::RunOptions()
{
    platform::Registry& registry = m_document.GetServices().registry;
    CBrowserRegistrar registrar(registry, RunningProgram());
    OptionsSheet({m_document.Settings(), m_document.GetHistory(), m_frame.GetMenuBar(), registrar}, &m_frame).exec();
    if (!registry.Flush() && !registry.IsLeftAlone())
        m_document.GetServices().messages.Tell(StringId::SaveSettingsFailed);
}
