#include "app/frame/general_commands.h"

#include "app/frame/window_animation.h"
#include "base/command_route.h"
#include "panel/html/html_output_dialog.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "store/document.h"
#include "store/internet_settings.h"

#include <cstdlib>

namespace {

constexpr std::pair<Command, BrowserChoice> kBrowserCommands[] = {
    {Command::UseOwnTabs, BrowserChoice::OwnTabs},
    {Command::UseDefaultBrowser, BrowserChoice::DefaultBrowser},
    {Command::UseExplorer, BrowserChoice::Explorer},
    {Command::UseNetscape, BrowserChoice::Netscape},
};

constexpr std::pair<Command, ItemType> kAddingCommands[] = {
    {Command::GetUrl, ItemType::Link},
    {Command::NewLink, ItemType::Link},
    {Command::NewFolder, ItemType::Folder},
};

}  // namespace

CommandMap GeneralCommands(QWidget& window, CQuilDoc& document, const HelpPages& help)
{
    CommandMap commands;
    BrowserChoice& useBrowser = document.Settings().useBrowser;
    for (const auto& [command, browser] : kBrowserCommands) {
        commands.Add(command, [&useBrowser, browser = browser] { useBrowser = browser; })
            .CheckedWhen([&useBrowser, browser = browser] { return useBrowser == browser; });
    }

    CInternetSettings& internet = document.GetServices().internet;
    commands.Add(Command::WorkOffline, [&internet] { internet.SetOffline(!internet.IsOffline()); })
        .CheckedWhen([&internet] { return internet.IsOffline(); });
    // Where the system has no program for it, as Linux has none, the user would otherwise see nothing at all.
    commands.Add(Command::Synchronize, [&document] {
        if (!platform::StartProgram(u"mobsync.exe", {}))
            document.GetServices().messages.Tell(StringId::CannotSynchronize);
    });

    commands.Add(Command::ExportHtml, [&, help] { CHtmlOutputDlg(document, help.programDirectory, &window).exec(); });
    commands.Add(Command::Help, [&window, help] { CHelpDlg(help, &window).exec(); });
    commands.Add(Command::About, [&window, help] { CAboutDlg(help, &window).exec(); });

    commands.Add(Command::RestoreFromTray, [&window] { AnimateFromTray(window); });
    commands.Add(Command::Exit, [&window] { window.close(); });
    commands.Add(Command::ForceQuit, [] { platform::ExitImmediately(EXIT_FAILURE); });
    return commands;
}

CommandMap FavoriteItemStates(CQuilDoc& document, const CommandRoute& route)
{
    CommandMap states;
    for (const auto& [command, kind] : kAddingCommands) {
        states.AddState(command).EnabledWhen(
            [&document, kind = kind] { return document.GetFavorites().CanDrop(document.GetCurrentFavorite(), kind); });
    }
    // Whatever has the focus: a view that deletes something tells for itself what it can delete.
    states.AddState(Command::DeleteItem).EnabledWhen([] { return true; });
    states.AddState(Command::ItemProperties).EnabledWhen([&] {
        return route.Handles(Command::ItemProperties) &&
               !document.GetFavorites().IsSystemItem(document.GetCurrentFavorite());
    });
    return states;
}
