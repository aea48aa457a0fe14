// The whole program inside the test's process, on an ini file in a temporary folder. For tests that link the app layer.
//
//     WindowFixture window;
//     QVERIFY(window.Start(server.Serve("/a", "<title>A</title>")));
//     QTRY_COMPARE(window.Page().GetPageTitle(), "A");
//     window.Send(Command::NewTab);
#pragma once

#include "app/quil_app.h"
#include "res/main_menu.h"

#include <QTemporaryDir>
#include <QTest>

class WindowFixture {
public:
    // A user who has only declined the question about the default browser.
    WindowFixture()
    {
        m_folder.setAutoRemove(false);
        QFile(Path("quillmere.ini")).open(QIODevice::WriteOnly);
        m_storage.emplace(m_folder.path());
        m_storage->GetRegistry().DeleteKey(platform::UserKey(u"Software"));
        SetGeneral(General::NoDefaultBrowserQuestion, true);
    }

    // These two prepare the next start.
    Profile& GetProfile() { return m_storage->GetProfile(); }
    void SetGeneral(GeneralOptions options, bool on)
    {
        const GeneralOptions old = CPropertyStore::ReadGeneral(GetProfile());
        GetProfile().WriteInt("Property", "GeneralProperty", (on ? old | options : old & ~options).toInt());
    }

    // Ends a run that is going on, as the end of the process does, and starts another. The window is active afterwards.
    // `prepare` runs when the document exists and the window does not yet.
    [[nodiscard]] bool Start(
        const QString& argument = {}, const std::function<void()>& prepare = [] {})
    {
        Stop();
        m_app.emplace(*m_storage);
        prepare();
        // The window shows once the first pages have arrived.
        return m_app->InitInstance(argument) && QTest::qWaitFor([this] { return Frame().isVisible(); }, kPatience) &&
               QTest::qWaitForWindowActive(&Frame(), kPatience);
    }
    // Asks nothing. Close the frame first for what closing does.
    void Stop() { m_app.reset(); }

    // Of a file in the program's folder.
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    CQuilApp& App() { return *m_app; }
    CQuilDoc& Doc() { return m_app->GetDocument(); }
    CMainFrame& Frame() { return m_app->GetMainFrame(); }
    CommandRoute& Route() { return Frame().GetRoute(); }
    MainPanes& Panes() { return Frame().GetPanes(); }
    CMainBars& Bars() { return Frame().GetBars(); }
    CBrowserTabCtrl& Tabs() { return Panes().GetTabHost().GetTabCtrl(); }
    CQuilHtmlView& Page() { return *Tabs().GetActiveHtmlView(); }
    // With its entries up to date, as when it opens.
    CommandMenu& Menu(MainMenu position)
    {
        CommandMenu& menu = *Frame().GetMenuBar().GetMenu()->SubmenuAt(int(position));
        menu.LiveActions();
        return menu;
    }

    // False when the command is disabled or nobody takes it.
    bool Send(Command command) { return Route().Send(command); }
    // Appends an item to the favorites, which stay unmodified, and refreshes all that shows them.
    ItemId AddFavorite(ItemId parent, ItemType type, const QString& title, const QString& url = {})
    {
        const ItemId id = Doc().GetFavorites().InsertItem({type, title, url}, parent, kInsertLast);
        Doc().UpdateAllViewsAndNotify();
        return id;
    }

    // In milliseconds: how long to wait for the engine on a loaded machine.
    static constexpr int kPatience = 60000;

private:
    // It goes with the sandbox, since the engine writes into it for a while after a run.
    QTemporaryDir m_folder{QDir::home().filePath("program")};
    std::optional<ProgramStorage> m_storage;
    std::optional<CQuilApp> m_app;
};
