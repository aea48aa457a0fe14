#include "app/quil_app.h"

#include "app/command_line.h"
#include "app/integration/default_browser_dialog.h"
#include "app/integration/instance_link.h"
#include "base/files.h"
#include "browser/tabs/tab_style.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kRecentFileCount = CommandCount(Command::RecentFileFirst, Command::RecentFileLast);
// How long the window waits for the first pages. Showing it keeps the interface thread busy, which holds up every page
// still on its way, so it waits while they keep arriving; but a slow one never keeps it away for long.
constexpr std::chrono::milliseconds kPagePatience{300};
constexpr std::chrono::milliseconds kPageDeadline{1000};

}  // namespace

CQuilApp::CQuilApp(ProgramStorage& storage)
    : m_storage(storage), m_internet(storage.GetRegistry()), m_sheets(m_icons), m_browsers(m_messages),
      m_integration(storage.GetRegistry(), m_messages),
      m_engine(storage.GetRegistry(), m_internet, storage.PortableFolder()),
      m_document(
          {storage.GetProfile(), storage.GetRegistry(), m_internet, m_messages, m_sheets, m_clipboard, m_browsers},
          DesktopLook(), storage.ProgramDirectory()),
      m_files(m_document, GetRecentFileList())
{
    LoadStdProfileSettings(storage.GetProfile(), kRecentFileCount);
    m_document.SourceTag().SetWindowHandle(QCoreApplication::applicationPid());
}

CQuilApp::~CQuilApp()
{
    m_document.AttachDialogs(nullptr);
    m_dialogs.reset();
    m_frame.reset();
    SaveStdProfileSettings(m_storage.GetProfile());
    FlushRegistry();
}

bool CQuilApp::InitInstance(const QString& argument)
{
    const OpenTarget target = TargetOf(argument);
    // The start-up file is read meanwhile, unless a named file takes its place.
    if (target.bookmarkFile.isEmpty())
        m_files.ReadStartupFileAhead();
    // Before the question that settings at their defaults bring.
    for (const QString& notice : m_storage.TakeSettingsNotices())
        m_messages.Show({notice});
    m_integration.RegisterDocumentServer();
    // Its answer could not be kept, and it would come again at every start.
    if (!m_storage.GetProfile().IsLeftAlone())
        AskAboutDefaultBrowser(m_storage.GetRegistry(), m_document.Settings());

    TellIfMissing(target);
    // Before any page can be filed in it.
    m_document.LoadHistory();
    // A bookmark file may choose a proxy, which the first pages must not go round.
    const bool mayChooseProxy = !target.bookmarkFile.isEmpty() || !m_files.GetStartupFile().isEmpty();
    if (mayChooseProxy)
        m_engine.HoldRequests();
    m_frame = std::make_unique<CMainFrame>(CMainFrame::Context{m_document,
                                                               m_engine,
                                                               m_icons,
                                                               GetRecentFileList(),
                                                               m_storage.ProgramDirectory(),
                                                               {&m_files.Commands(), &m_integration.Commands()}},
                                           target.address);
    m_dialogs.emplace(m_browsers, m_document, *m_frame);
    m_document.AttachDialogs(&*m_dialogs);
    // A file that the user has named is opened before the window shows, the usual one after it.
    if (!target.bookmarkFile.isEmpty() && !m_files.Open(target.bookmarkFile))
        return false;
    connect(m_frame.get(), &CMainFrame::Unblocked, &m_files, &BookmarkFiles::OpenWaitingFile, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CQuilApp::OnSessionEnding);

    if (mayChooseProxy) {
        FinishStart(target.bookmarkFile.isEmpty());
        return true;
    }
    // The engine asks for the pages and takes them in on the interface thread, which the first drawing of the window
    // would keep busy. So the window shows once they are there, with them in it.
    m_engine.BeginWaitingNavigations();
    const auto finish = [this] { FinishStart(true); };
    m_engine.WhenPagesArrived(this, finish, kPagePatience);
    QTimer::singleShot(kPageDeadline, this, finish);
    qApp->installEventFilter(this);
    return true;
}

// Whatever a page brings up while the window waits for it, such as a question, comes up over the window.
bool CQuilApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != m_frame.get() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        FinishStart(true);
    return false;
}

void CQuilApp::FinishStart(bool openStartupFile)
{
    if (std::exchange(m_started, true))
        return;
    qApp->removeEventFilter(this);
    m_frame->ShowWindow();
    if (openStartupFile)
        m_files.OpenStartupFile();
    // Over the window, now that it shows.
    m_document.TellAboutHistory();
    m_engine.ReleaseRequests();
    m_engine.BeginWaitingNavigations();
    DeleteStrayNullKey();
}

void CQuilApp::OnHandOver(const QString& argument)
{
    // Once the window has gone, later starts wait for this copy to end and open it themselves.
    if (!m_frame)
        return;
    FinishStart(true);
    BringToFront(*m_frame);
    const OpenTarget target = TargetOf(argument);
    // The later start need not wait for the user to read this.
    if (!target.missingFile.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, target] { TellIfMissing(target); }, Qt::QueuedConnection);
    if (!target.bookmarkFile.isEmpty())
        m_files.OpenWhenFree(target.bookmarkFile);
    else if (!target.address.isEmpty())
        m_frame->OpenURL(target.address, true);
}

void CQuilApp::TellIfMissing(const OpenTarget& target)
{
    if (!target.missingFile.isEmpty())
        m_messages.Show({MissingFileText(target.missingFile)});
}

void CQuilApp::SaveSession()
{
    // First, so that a new file is among the recent ones and the next start finds it.
    m_document.File().SaveUnattended();
    // A window that has never been shown has no place to keep.
    if (m_started)
        m_frame->SaveWindowPosition();
    SaveStdProfileSettings(m_storage.GetProfile());
    m_document.SaveSettings(SaveMoment::AtExit);
    m_document.SaveHistory();
    FlushRegistry();
}

void CQuilApp::FlushRegistry()
{
    platform::Registry& registry = m_storage.GetRegistry();
    if (!registry.Flush() && !registry.IsLeftAlone())
        m_messages.Tell(StringId::SaveSettingsFailed);
}

void CQuilApp::OnSessionEnding(QSessionManager& session)
{
    if (m_document.File().IsModified() && session.allowsInteraction()) {
        if (!m_document.File().SaveModified())
            return session.cancel();
        // What the user has just declined to save is neither kept nor asked about again.
        m_document.File().SetModified(false);
    }
    SaveSession();
}

void CQuilApp::DeleteStrayNullKey()
{
    m_storage.GetRegistry().DeleteKey(platform::UserKey(u"Software\\(null)"));
}
