#include "app/quil_app.h"

#include "app/command_line.h"
#include "app/integration/default_browser_dialog.h"
#include "app/integration/instance_link.h"
#include "browser/tab_style.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

namespace {

constexpr int kRecentFileCount = CommandCount(Command::RecentFileFirst, Command::RecentFileLast);
// How long the window waits for the engine to ask for the first pages, should one of them never be asked for.
constexpr int kPagePatience = 300;

}  // namespace

CQuilApp::CQuilApp(ProgramStorage& storage)
    : m_storage(storage), m_internet(storage.GetRegistry()), m_browsers(m_messages), m_dialogs(m_browsers),
      m_integration(storage.GetRegistry(), m_messages),
      m_engine(storage.GetRegistry(), m_internet, storage.PortableFolder()),
      m_document({storage.GetProfile(), storage.GetRegistry(), m_internet, m_messages, m_sheets, m_clipboard, m_dialogs,
                  m_browsers},
                 DesktopLook(), storage.ProgramDirectory()),
      m_files(m_document, GetRecentFileList())
{
    LoadStdProfileSettings(storage.GetProfile(), kRecentFileCount);
    m_document.SourceTag().SetWindowHandle(QCoreApplication::applicationPid());
    m_sheets.SetHistory(&m_document.GetHistory());
    // At once, since the document writes the history back however the start ends.
    m_document.LoadHistory();
}

CQuilApp::~CQuilApp()
{
    m_frame.reset();
    SaveStdProfileSettings(m_storage.GetProfile());
    m_storage.GetRegistry().Flush();
}

bool CQuilApp::InitInstance(const QString& argument)
{
    m_integration.RegisterDocumentServer();
    AskAboutDefaultBrowser(m_storage.GetRegistry(), m_document.Settings());

    const OpenTarget target = TargetOf(argument);
    // A bookmark file may choose a proxy, which the first pages must not go round.
    const bool mayChooseProxy = !target.bookmarkFile.isEmpty() || !m_files.GetStartupFile().isEmpty();
    if (mayChooseProxy)
        m_engine.HoldRequests();
    m_frame = std::make_unique<CMainFrame>(CMainFrame::Context{m_document,
                                                               m_engine,
                                                               GetRecentFileList(),
                                                               m_storage.ProgramDirectory(),
                                                               {&m_files.Commands(), &m_integration.Commands()}},
                                           target.address);
    m_dialogs.Attach(m_document, *m_frame);
    // A file that the user has named is opened before the window shows, the usual one after it.
    if (!target.bookmarkFile.isEmpty() && !m_files.Open(target.bookmarkFile))
        return false;
    connect(m_frame.get(), &CMainFrame::Unblocked, &m_files, &BookmarkFiles::OpenWaitingFile, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &CQuilApp::OnSessionEnding);

    if (mayChooseProxy) {
        FinishStart(target.bookmarkFile.isEmpty());
        return true;
    }
    // The engine asks for the pages on the interface thread, which the first drawing of the window would keep busy.
    m_engine.BeginWaitingNavigations();
    const auto finish = [this] { FinishStart(true); };
    m_engine.WhenPagesRequested(this, finish);
    QTimer::singleShot(kPagePatience, this, finish);
    return true;
}

void CQuilApp::FinishStart(bool openStartupFile)
{
    if (std::exchange(m_started, true))
        return;
    m_frame->ShowWindow();
    if (openStartupFile)
        m_files.Open(m_files.GetStartupFile());
    m_engine.ReleaseRequests();
    m_engine.BeginWaitingNavigations();
    DeleteStrayNullKey();
}

void CQuilApp::OnHandOver(const QString& argument)
{
    FinishStart(true);
    BringToFront(*m_frame);
    const OpenTarget target = TargetOf(argument);
    if (!target.bookmarkFile.isEmpty())
        m_files.OpenWhenFree(target.bookmarkFile);
    else if (!target.address.isEmpty())
        m_frame->OpenURL(target.address, true);
}

void CQuilApp::SaveSession()
{
    // First, so that a new file is among the recent ones and the next start finds it.
    m_document.SaveUnattended();
    // A window that has never been shown has no place to keep.
    if (m_started)
        m_frame->SaveWindowPosition();
    SaveStdProfileSettings(m_storage.GetProfile());
    m_document.SaveSettings();
    m_document.SaveHistory();
    m_storage.GetRegistry().Flush();
}

void CQuilApp::OnSessionEnding(QSessionManager& session)
{
    if (m_document.IsModified() && session.allowsInteraction()) {
        if (!m_document.SaveModified())
            return session.cancel();
        // What the user has just declined to save is neither kept nor asked about again.
        m_document.SetModified(false);
    }
    SaveSession();
}

void CQuilApp::DeleteStrayNullKey()
{
    m_storage.GetRegistry().DeleteKey(platform::UserKey(u"Software\\(null)"));
}
