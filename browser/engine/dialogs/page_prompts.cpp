/*
 * Turns what a page asks for into dialogs over its tab and hands back what the user answers.
 * Script dialogs, logins and file choices run while the engine waits and return their answer;
 * permissions and outside programs are asked through AskLater and answered in a callback. MayAsk()
 * guards all of these except the choice of files, which needs only the tab. The flags that
 * remember how the user has treated a page are shared by these methods and last until BeginPage()
 * resets them.
 */
#include "browser/engine/dialogs/page_prompts.h"

#include "browser/engine/address.h"
#include "browser/engine/dialogs/dialog_tools.h"
#include "platform/shell.h"

#include <QAuthenticator>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>

namespace {

constexpr int kDialogWidth = 360;

// What is not listed is refused without a question.
const QHash<QWebEnginePage::Feature, QString> kFeatureNames = {
    {QWebEnginePage::Geolocation, "現在地の情報"},
    {QWebEnginePage::MediaAudioCapture, "マイク"},
    {QWebEnginePage::MediaVideoCapture, "カメラ"},
    {QWebEnginePage::MediaAudioVideoCapture, "カメラとマイク"},
};

// Addresses such as "about:blank" or "data:" have no host to show.
QString SiteName(const QUrl& origin)
{
    return origin.host().isEmpty() ? "このページ" : origin.host();
}

// The caller adds its own rows below the text, the buttons last. The fixed size makes the dialog
// follow its contents.
QFormLayout* BeginForm(QDialog& dialog, const QString& title, const QString& text)
{
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    form->setSizeConstraint(QLayout::SetFixedSize);
    QLabel* label = MakePlainLabel(text);
    label->setMinimumWidth(kDialogWidth);
    form->addRow(label);
    return form;
}

// A page names the files it accepts by extension or by MIME type, the latter perhaps as "image/*".
QStringList FilePatterns(const QStringList& acceptedTypes)
{
    QStringList patterns;
    for (const QString& accepted : acceptedTypes) {
        if (accepted.startsWith('.')) {
            patterns << '*' + accepted;
            continue;
        }
        for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
            if (accepted.endsWith('*') ? type.name().startsWith(accepted.chopped(1)) : type.name() == accepted)
                patterns += type.globPatterns();
        }
    }
    return patterns;
}

}  // namespace

// m_offering stays as it is, because a question from the last page may still be open; its callback
// clears the flag.
void PagePrompts::BeginPage()
{
    m_stoppedByUser = m_pageHasAsked = m_offerRefused = false;
}

void PagePrompts::Alert(const QUrl& origin, const QString& text)
{
    RunScriptDialog(origin, text, false);
}

bool PagePrompts::Confirm(const QUrl& origin, const QString& text)
{
    return RunScriptDialog(origin, text, true);
}

// MayAsk() is tested first, so the refusal inside RunScriptDialog is not reached and the answer
// without a dialog is "yes".
bool PagePrompts::ConfirmLeaving(const QUrl& origin)
{
    // Without dialogs, "no" would keep the user on the page for good.
    return !MayAsk() ||
           RunScriptDialog(origin, "このページから移動しますか?\n入力した内容は保存されないことがあります。", true);
}

std::optional<QString> PagePrompts::Prompt(const QUrl& origin, const QString& text, const QString& preset)
{
    // RunScriptDialog edits this copy in place. Accepting an empty field gives an empty string,
    // cancelling gives no value, so a script can tell the two apart.
    QString input = preset;
    return RunScriptDialog(origin, text, true, &input) ? std::optional(input) : std::nullopt;
}

// Answers true only when the user accepts. `input`, if given, supplies the preset and follows each
// keystroke, even in a dialog that is then cancelled, so callers must look at the result before
// they use it.
bool PagePrompts::RunScriptDialog(const QUrl& origin, const QString& text, bool cancellable, QString* input)
{
    if (!MayAsk())
        return false;
    ScopedDialog<QDialog> dialog(m_tab);
    QFormLayout* form = BeginForm(*dialog, SiteName(origin) + " からのメッセージ", text);
    if (input) {
        auto* edit = new QLineEdit(*input);
        edit->selectAll();
        connect(edit, &QLineEdit::textChanged, [input](const QString& typed) { *input = typed; });
        form->addRow(edit);
    }
    // A page that asks in a loop would otherwise lock the whole window.
    if (std::exchange(m_pageHasAsked, true)) {
        auto* stop = new QCheckBox("このページではこれ以上ダイアログを表示しない(&S)");
        // Keeps the keyboard focus from starting on the box when the dialog opens.
        stop->setFocusPolicy(Qt::ClickFocus);
        // Takes effect when the box is ticked, whichever button then closes the dialog. The first
        // dialog of a page has no box, the second and later ones do.
        connect(stop, &QCheckBox::toggled, this, [this](bool checked) { m_stoppedByUser = checked; });
        form->addRow(stop);
    }
    form->addRow(MakeButtons(*dialog, QDialogButtonBox::Ok |
                                          (cancellable ? QDialogButtonBox::Cancel : QDialogButtonBox::NoButton)));
    return dialog.Run();
}

void PagePrompts::LogIn(const QString& server, QAuthenticator& login)
{
    if (MayAsk()) {
        QString text = server + " にはユーザー名とパスワードが必要です。";
        if (!login.realm().isEmpty())
            text += "\n領域: " + Abridged(login.realm());
        ScopedDialog<QDialog> dialog(m_tab);
        QFormLayout* form = BeginForm(*dialog, "ログイン", text);
        auto* user = new QLineEdit;
        auto* password = new QLineEdit;
        password->setEchoMode(QLineEdit::Password);
        form->addRow("ユーザー名(&U):", user);
        form->addRow("パスワード(&P):", password);
        form->addRow(MakeButtons(*dialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
        if (dialog.Run()) {
            login.setUser(user->text());
            login.setPassword(password->text());
            return;
        }
    }
    // Reached when nothing may be asked or the user cancels. A null authenticator tells the engine
    // to give up the login.
    login = QAuthenticator();
}

// The user has clicked for this, so a silent tab shows it too.
QStringList PagePrompts::ChooseFiles(QWebEnginePage::FileSelectionMode mode, const QStringList& acceptedTypes)
{
    if (!m_tab)
        return {};
    ScopedDialog<QFileDialog> dialog(m_tab, "ファイルの選択");
    switch (mode) {
    case QWebEnginePage::FileSelectOpen:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case QWebEnginePage::FileSelectOpenMultiple:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case QWebEnginePage::FileSelectUploadFolder:
        dialog->setFileMode(QFileDialog::Directory);
        break;
    case QWebEnginePage::FileSelectSave:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        break;
    }
    if (const QStringList patterns = FilePatterns(acceptedTypes); !patterns.isEmpty()) {
        dialog->setOption(QFileDialog::HideNameFilterDetails);
        dialog->setNameFilters({"ページが指定した種類 (" + patterns.join(' ') + ')', "すべてのファイル (*)"});
    }
    return dialog.Run() ? dialog->selectedFiles() : QStringList();
}

void PagePrompts::AskPermission(QWebEnginePage& page, const QUrl& origin, QWebEnginePage::Feature feature)
{
    // May run long after this method has returned, so origin and feature are copied. `page` is
    // held by reference and must still exist then.
    const auto answer = [&page, origin, feature](bool agreed) {
        page.setFeaturePermission(
            origin, feature, agreed ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
    };
    // The engine gets its refusal even when no question is shown, so the request does not stay
    // open.
    if (!MayAsk() || !kFeatureNames.contains(feature))
        return answer(false);
    AskLater(m_tab,
             QString("%1 が%2を使おうとしています。\n許可しますか?").arg(SiteName(origin), kFeatureNames[feature]),
             this, answer);
}

void PagePrompts::OfferOutsideProgram(const QUrl& url, bool byUser)
{
    // The order matters: m_offering is set only once the other tests have passed. Set any earlier,
    // it would stay true after an offer that was dropped, with no callback to clear it, and would
    // block all later ones. While one question is open, further offers are dropped, even those by
    // the user.
    if (!MayAsk() || (m_offerRefused && !byUser) || std::exchange(m_offering, true))
        return;
    const QString address = AddressOf(url);
    AskLater(m_tab, "次のアドレスを外部のプログラムで開きますか?\n\n" + Abridged(address), this,
             [this, address](bool agreed) {
                 m_offering = false;
                 // Agreeing also lifts an earlier refusal, so the page may make offers of its own
                 // again.
                 m_offerRefused = !agreed;
                 if (agreed && !platform::ShellOpen(address.toStdU16String()))
                     ReportFailure(m_tab, "このアドレスを開くプログラムを起動できませんでした。");
             });
}
