#include "browser/engine/dialogs/downloads.h"

#include "browser/engine/dialogs/dialog_tools.h"
#include "kit/widget_message_boxes.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

using Request = QWebEngineDownloadRequest;

constexpr int kMaxNameLength = 60;
constexpr int kProgressWidth = 360;

constexpr struct {
    const char* filter;
    Request::SavePageFormat format;
} kPageFormats[] = {
    {"Web ページ、完全 (*.html *.htm)", Request::CompleteHtmlSaveFormat},
    {"Web アーカイブ、単一のファイル (*.mht *.mhtml)", Request::MimeHtmlSaveFormat},
    {"Web ページ、HTML のみ (*.html *.htm)", Request::SingleHtmlSaveFormat},
};

QString FileNameFromTitle(QString title)
{
    static const QRegularExpression kUnfit(R"([\\/:*?"<>|.\x00-\x1f])");
    return title.replace(kUnfit, "_").left(kMaxNameLength);
}

// "html" for "Pages (*.html *.htm)".
QString FirstSuffix(const QString& filter)
{
    static const QRegularExpression kSuffix(R"(\*\.(\w+))");
    return kSuffix.match(filter).captured(1);
}

QString SizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The engine numbers its reasons in groups: those of the file, of the network and of the server.
QString FailureText(Request::DownloadInterruptReason reason)
{
    if (reason == Request::FileNoSpace)
        return "ディスクの空き容量が足りません。";
    if (reason < Request::NetworkFailed)
        return "ファイルに書き込めません。";
    if (reason < Request::ServerFailed)
        return "サーバーとの接続が切れました。";
    return "サーバーからファイルを受け取れません。";
}

// The browser's window, which outlasts tabs and other dialogs.
QWidget* MainWindow()
{
    QWidget* window = CurrentDialogParent();
    while (window && window->parentWidget())
        window = window->parentWidget();
    return window;
}

}  // namespace

// It closes when the download ends, and closing it ends the download.
class Downloads::ProgressDialog : public QDialog {
public:
    ProgressDialog(Request& download, QWidget* parent) : QDialog(parent)
    {
        setWindowTitle("ファイルのダウンロード");
        setAttribute(Qt::WA_DeleteOnClose);
        m_bar->setMinimumWidth(kProgressWidth);
        m_bar->setTextVisible(false);
        auto* column = new QVBoxLayout(this);
        column->setSizeConstraint(QLayout::SetFixedSize);
        column->addWidget(MakePlainLabel("保存中: " + Abridged(download.downloadFileName())));
        column->addWidget(m_bar);
        column->addWidget(m_amount);
        column->addWidget(MakeButtons(*this, QDialogButtonBox::Cancel));

        connect(this, &QDialog::rejected, [this] { m_download->cancel(); });
        Follow(download);
    }

    // When the engine starts a broken download again, it does so under a new request.
    void Resume(Request& download)
    {
        download.setDownloadDirectory(m_download->downloadDirectory());
        download.setDownloadFileName(m_download->downloadFileName());
        download.accept();
        m_download->disconnect(this);
        Follow(download);
    }

private:
    void Follow(Request& download)
    {
        m_download = &download;
        connect(&download, &QObject::destroyed, this, &QDialog::accept);
        connect(&download, &Request::receivedBytesChanged, this, &ProgressDialog::ShowProgress);
        connect(&download, &Request::stateChanged, this, &ProgressDialog::OnStateChanged);
        ShowProgress();
    }

    void ShowProgress()
    {
        const qint64 received = m_download->receivedBytes();
        const qint64 total = m_download->totalBytes();
        m_bar->setMaximum(total > 0 ? 100 : 0);
        m_bar->setValue(total > 0 ? int(received * 100 / total) : 0);
        // For a page the engine counts files.
        if (!m_download->isSavePageDownload())
            m_amount->setText(SizeText(received) + (total > 0 ? " / " + SizeText(total) : QString()));
    }

    void OnStateChanged(Request::DownloadState state)
    {
        if (state == Request::DownloadInProgress)
            return;
        m_download->disconnect(this);
        // The engine itself cancels a page that it cannot write.
        if (state != Request::DownloadCompleted && isVisible()) {
            ReportFailure(parentWidget(), Abridged(m_download->downloadFileName()) + " を保存できませんでした。\n" +
                                              FailureText(m_download->interruptReason()));
        }
        accept();
    }

    Request* m_download = nullptr;
    QProgressBar* m_bar = new QProgressBar;
    QLabel* m_amount = new QLabel;
};

Downloads::Downloads(QWebEngineProfile& profile)
{
    connect(&profile, &QWebEngineProfile::downloadRequested, this, &Downloads::Begin);
}

void Downloads::SavePage(QWidget& tab, QWebEnginePage& page, const QString& name, const QString& contentType)
{
    if (!contentType.contains("html"))
        return page.download(page.url());
    QStringList filters;
    for (const auto& format : kPageFormats)
        filters << format.filter;
    const auto target = AskWhere(&tab, FileNameFromTitle(name), filters);
    if (!target)
        return;
    // Before it asks where a page goes, the engine makes the user's folder for downloads, even when the page is to go
    // elsewhere. One that was not there goes again, so that the home folder stays as the user left it.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    m_unwantedFolder = QFileInfo::exists(downloads) || QFileInfo(downloads).isSymLink() ? QString() : downloads;
    page.save(target->path, kPageFormats[target->filter].format);
}

// The engine drops a download that has not been accepted when this returns.
void Downloads::Begin(Request* download)
{
    m_running.removeIf([](auto entry) { return !entry.value(); });
    if (ProgressDialog* dialog = m_running.value(download->id()))
        return dialog->Resume(*download);

    // Only an empty folder goes.
    if (download->isSavePageDownload() && !m_unwantedFolder.isEmpty())
        QDir().rmdir(std::exchange(m_unwantedFolder, {}));
    if (!download->isSavePageDownload()) {
        const auto target = AskWhere(MainWindow(), download->downloadFileName(), {"すべてのファイル (*)"});
        if (!target)
            return;
        const QFileInfo file(target->path);
        download->setDownloadDirectory(file.path());
        download->setDownloadFileName(file.fileName());
        download->accept();
    }
    auto* dialog = new ProgressDialog(*download, MainWindow());
    m_running.insert(download->id(), dialog);
    dialog->show();
}

std::optional<Downloads::Target> Downloads::AskWhere(QWidget* parent, const QString& name, const QStringList& filters)
{
    if (!QFileInfo(m_folder).isDir()) {
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        m_folder = QFileInfo(downloads).isDir() ? downloads : QDir::homePath();
    }
    ScopedDialog<QFileDialog> dialog(parent, "名前を付けて保存", m_folder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(filters);
    dialog->selectFile(name);
    const auto useFilter = [&dialog](const QString& filter) { dialog->setDefaultSuffix(FirstSuffix(filter)); };
    connect(&*dialog, &QFileDialog::filterSelected, useFilter);
    useFilter(filters.first());
    if (!dialog.Run())
        return {};
    const QString path = dialog->selectedFiles().first();
    m_folder = QFileInfo(path).path();
    return Target{path, std::max<qsizetype>(filters.indexOf(dialog->selectedNameFilter()), 0)};
}
