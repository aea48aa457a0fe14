/*
 * Builds the panes of the status bar and keeps them in step with the active tab and the command
 * route. The message pane has two sources, a message and the prompt of a command pointed at, and
 * ShowMessageOrPrompt decides between them. Switches and lock hold no state of their own:
 * UpdatePanes reads them from the page whenever the route reports a change or a switch has been
 * clicked.
 */
#include "app/bars/status_bar.h"

#include "browser/html_form_view.h"
#include "kit/artwork.h"
#include "kit/flat_button.h"
#include "res/string_table.h"

#include <QLabel>

namespace {

constexpr int kProxyPaneWidth = 200;
constexpr int kIconPaneWidth = 15;
constexpr std::chrono::milliseconds kProgressInterval{50};

struct SwitchPane {
    Picture picture;
    const char* tip;
    Command command;
    Download flag;
};

// AddSwitchPanes makes one button for each entry in this order, and UpdatePanes pairs buttons and
// entries by index.
constexpr SwitchPane kSwitchPanes[] = {
    {Picture::Images, "Images", Command::ToggleImages, Download::Images},
    {Picture::Videos, "Movie", Command::ToggleVideos, Download::Videos},
    {Picture::Sounds, "Sound", Command::ToggleSounds, Download::Sounds},
    {Picture::Scripts, "Script", Command::ToggleScripts, Download::NoScripts},
    {Picture::Java, "Java", Command::ToggleJava, Download::NoJava},
    {Picture::ActiveXDownload, "DLActiveX", Command::ToggleActiveXDownload, Download::NoActiveXDownload},
    {Picture::ActiveXRun, "RunActiveX", Command::ToggleActiveXRun, Download::NoActiveXRun},
};

// By SecureLock.
constexpr const char* kLockTips[] = {"No Security", "Mixed", "Unknownbits"};

// Its text may come from a page: it is never markup, and never widens the window.
QLabel* MakeTextPane()
{
    auto* pane = new QLabel;
    pane->setTextFormat(Qt::PlainText);
    pane->setIndent(2);
    pane->setMinimumWidth(1);
    return pane;
}

}  // namespace

CQuilStatusBar::CQuilStatusBar(CHtmlFormView& tabHost, CommandRoute& route)
    : m_tabHost(tabHost), m_route(route), m_messagePane(MakeTextPane()), m_proxyPane(MakeTextPane()),
      m_lockPane(new QLabel)
{
    // With the Ignored policy the layout disregards the width of the text, and the stretch gives
    // the pane whatever the others leave.
    m_messagePane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(m_messagePane, 1);
    m_proxyPane->setFixedWidth(kProxyPaneWidth);
    addPermanentWidget(m_proxyPane);
    AddSwitchPanes();
    m_lockPane->setFixedWidth(kIconPaneWidth);
    addPermanentWidget(m_lockPane);
    // Keeps the lock clear of the size grip.
    auto* end = new QLabel;
    end->setFixedWidth(kIconPaneWidth);
    addPermanentWidget(end);
    ShowMessageOrPrompt();

    connect(&tabHost.GetTabCtrl(), &CBrowserTabCtrl::StatusTextChanged, this, &CQuilStatusBar::SetMessage);
    connect(&route, &CommandRoute::StatesChanged, this, &CQuilStatusBar::UpdatePanes);
    // An empty prompt uncovers the message again.
    connect(&route, &CommandRoute::Hovered, this, [this](Command command) {
        m_prompt = CommandPrompt(command);
        ShowMessageOrPrompt();
    });
}

void CQuilStatusBar::AddSwitchPanes()
{
    for (const SwitchPane& pane : kSwitchPanes) {
        auto* button = new CFlatButton;
        button->setIconSize(kStatusIconSize);
        button->setFixedWidth(kIconPaneWidth);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(pane.tip);
        button->DrawBorder(false);
        button->DrawTransparent();
        // Checked while its content is allowed, as the page says once the click has been carried out.
        button->setCheckable(true);
        // The reference stays valid after the loop because it refers to an element of the constant
        // table, not to a local copy.
        connect(button, &QAbstractButton::clicked, this, [this, &pane] {
            m_route.Send(pane.command);
            // Qt flips a checkable button on the click by itself; this puts it back to what the
            // page says, even if the command changed nothing.
            UpdatePanes();
        });
        addPermanentWidget(button);
        m_switchPanes.push_back(button);
    }
}

void CQuilStatusBar::UpdatePanes()
{
    const CQuilHtmlView* page = m_tabHost.GetActiveHtmlView();
    // Without a page the panes keep their last look.
    if (!page)
        return;
    for (std::size_t i = 0; i < m_switchPanes.size(); ++i) {
        const SwitchPane& pane = kSwitchPanes[i];
        // The security flags forbid, the others allow.
        const bool allowed = page->IsDownloadFlagSet(pane.flag) != kSecurityFlags.testFlag(pane.flag);
        // A security flag that is set gives true != true, so its switch is unchecked; another flag
        // that is set gives true != false, so it is checked. setChecked does not emit clicked, so
        // no command is sent from here.
        m_switchPanes[i]->setChecked(allowed);
        m_switchPanes[i]->SetIcon(SwitchIcon(pane.picture, allowed));
    }

    const SecureLock lock = page->GetSecureLock();
    // Every state but Unsecure has the same picture; only the tip tells them apart.
    m_lockPane->setPixmap(lock == SecureLock::Unsecure
                              ? QPixmap()
                              : PictureIcon(Picture::Secure).pixmap(kStatusIconSize, devicePixelRatioF()));
    // The value is used as an index, so SecureLock has to stay within 0 to 2 unless kLockTips
    // grows with it.
    m_lockPane->setToolTip(kLockTips[int(lock)]);
}

void CQuilStatusBar::SetMessage(const QString& text)
{
    constexpr int kLongestMessage = 1000;  // a link's address can hold a whole file
    // Cutting first bounds the work of simplified, which turns line breaks and runs of blanks into
    // single spaces and so keeps the message on one line.
    m_message = text.left(kLongestMessage).simplified();
    ShowMessageOrPrompt();
}

void CQuilStatusBar::ShowProgress(const QString& text)
{
    SetMessage(text);
    // The timer starts out expired, so the first message is painted at once. One that comes 20 ms
    // later is stored but not forced onto the screen, which keeps a quick series of messages from
    // slowing the work down.
    if (m_progressPause.hasExpired()) {
        m_messagePane->repaint();
        m_progressPause.setRemainingTime(kProgressInterval);
    }
}

void CQuilStatusBar::SetProxyText(const QString& text)
{
    // The pane cannot grow, so a text wider than 200 - 8 = 192 pixels ends in an ellipsis.
    m_proxyPane->setText(m_proxyPane->fontMetrics().elidedText(text, Qt::ElideRight, kProxyPaneWidth - 8));
    m_proxyPane->setFrameShape(text.isEmpty() ? QFrame::NoFrame : QFrame::StyledPanel);
}

QString CQuilStatusBar::ShownMessage() const
{
    return m_messagePane->text();
}

void CQuilStatusBar::ShowMessageOrPrompt()
{
    // A message that arrives under a prompt is kept and appears once the prompt is gone. With
    // neither, the pane shows the Ready text.
    const QString& text = m_prompt.isEmpty() ? m_message : m_prompt;
    m_messagePane->setText(text.isEmpty() ? Text(StringId::Ready) : text);
}
