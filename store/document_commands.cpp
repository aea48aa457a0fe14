// The commands that work on the favorites as a whole.
#include "base/message_boxes.h"
#include "platform/user_settings.h"
#include "store/document.h"
#include "store/favorites_importer.h"

#include <QDir>

namespace {

// Tells the user when there is none.
std::optional<QString> FavoritesDirectory(const CQuilDoc::Services& services)
{
    // Without a known favorites folder both import and export end here, even where the user would
    // have picked another folder, because this folder is also where browsing starts.
    if (const auto directory = platform::UserFavoritesDirectory(services.registry))
        return QString::fromStdU16String(*directory);
    services.messages.Tell(StringId::NoFavoritesFolder, MessageIcon::Stop);
    return std::nullopt;
}

}  // namespace

void CQuilDoc::AddCommands()
{
    m_commands.Add(Command::SaveFile, [this] { m_file.Save(); });
    m_commands.Add(Command::SaveFileAs, [this] { m_file.SaveAs(); });
    m_commands.Add(Command::NewFolder, [this] { AddItem(ItemType::Folder); });
    m_commands.Add(Command::NewLink, [this] { AddItem(ItemType::Link); });
    m_commands.Add(Command::GetUrl, [this] {
        // False stands for a cancelled list and also for no dialogs being attached; in both cases
        // nothing is marked or saved.
        if (m_dialogs.RunUrlList())
            CommitAddition();
    });
    m_commands.Add(Command::ImportFavorites, [this] { Import(false); });
    m_commands.Add(Command::ImportFavoritesFrom, [this] { Import(true); });
    m_commands.Add(Command::ExportFavorites, [this] { Export(); });
    m_commands.Add(Command::UnloadPage, [this] { m_tabs.UnloadActivePage(); });
    m_commands.Add(Command::Options, [this] { OnOptions(); });
}

void CQuilDoc::AddItem(ItemType kind)
{
    if (m_favorites.NewItem(GetCurrentFolder(), kind))
        CommitAddition();
}

// What is added by a command is saved at once, whatever the setting.
void CQuilDoc::CommitAddition()
{
    m_file.SetModified(true, false);
    // The answer is dropped on purpose: the addition stays in the tree and the views are refreshed
    // whether or not the file could be written.
    std::ignore = m_file.SaveModified();
    UpdateAllViewsAndNotify();
}

void CQuilDoc::Import(bool chooseFolder)
{
    MessageBoxes& messages = m_services.messages;
    if (messages.Show({Text(StringId::AskImport), MessageIcon::Question, MessageButtons::OkCancel}) != Answer::Ok)
        return;
    auto directory = FavoritesDirectory(m_services);
    // Cancelling replaces the directory with nothing, so the one check below covers both a missing
    // folder and a cancelled choice.
    if (directory && chooseFolder)
        directory = m_dialogs.AskFolder({}, *directory);
    if (!directory)
        return;
    // The home folder stands in only as a place to start browsing. Imported unseen, every directory in it would
    // become a folder of the favorites.
    if (!chooseFolder && QDir(*directory) == QDir::home())
        return messages.Tell(StringId::NoFavoritesFolder, MessageIcon::Stop);
    // Asked before the first insertion, with a link standing for whatever the directory holds, so
    // a refusal leaves the tree untouched.
    if (!m_favorites.CanDrop(GetCurrentFolder(), ItemType::Link))
        return messages.Tell(StringId::CannotImportHere, MessageIcon::Stop);

    {
        const WaitCursor wait(messages);
        CFavoritesImporter::ImportFolder(*directory, m_favorites, GetCurrentFolder(), [this](const QString& name) {
            emit StatusMessage(Text(StringId::Importing).arg(name));
        });
    }
    emit StatusMessage(Text(StringId::ImportDone));
    UpdateAllViewsAndNotify();
    // Unlike CommitAddition, this forces no save; the setting decides whether the file is written
    // now.
    m_file.SetModified();
}

void CQuilDoc::Export()
{
    // Each step runs only if the one before gave an answer, so a cancelled dialog or a missing
    // folder ends in the single check below, which also guarantees that `choice` holds a value
    // after it.
    const auto choice = m_dialogs.AskExport();
    const auto start = choice ? FavoritesDirectory(m_services) : std::nullopt;
    const auto directory = start ? m_dialogs.AskFolder(Text(StringId::ChooseExportFolder), *start) : std::nullopt;
    if (!directory)
        return;

    const ItemId top = choice->currentFolderOnly ? GetCurrentFolder() : kRootId;
    // ExportFolder stops after `first` when it equals `top`, and otherwise goes on through the
    // siblings. For a folder F with links A and B, starting at F makes a directory F holding both
    // files; starting at A puts both straight into the chosen directory.
    const ItemId first = choice->leaveOutTopFolder ? m_favorites.GetChild(top) : top;
    const auto write = [&] {
        const WaitCursor wait(m_services.messages);
        return CFavoritesImporter::ExportFolder(*directory, m_favorites, first, top);
    };
    // The export runs inside the lambda so that the wait cursor's lifetime is over before a
    // message box opens.
    switch (const ExportOutcome outcome = write(); outcome.result) {
    case ExportResult::Done:
        return m_services.messages.Tell(StringId::ExportDone, MessageIcon::Information);
    // There is no path to name here: the export met an item that is neither folder nor link.
    // Whatever was written before it stays on disk.
    case ExportResult::Stopped:
        return m_services.messages.Tell(StringId::ExportFailed, MessageIcon::Stop);
    case ExportResult::NotWritten:
        m_services.messages.Show(
            {Text(StringId::ExportFailed) + '\n' + QDir::toNativeSeparators(outcome.failedPath), MessageIcon::Stop});
        return;
    }
}

// What was applied stays, also when the sheet is then cancelled.
void CQuilDoc::OnOptions()
{
    m_dialogs.RunOptions();
    m_tabs.ApplyTabBarSettings();
    // A failure has already been reported by SaveSettings, so the refresh follows regardless.
    SaveSettings();
    UpdateAllViewsAndNotify();
}
