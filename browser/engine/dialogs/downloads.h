// Saving files and pages: asks where, shows the progress and reports a failure.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <optional>

class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;

// A download goes on when its tab closes.
class Downloads : public QObject {
public:
    explicit Downloads(QWebEngineProfile& profile);

    // `contentType` is that of the page's document: anything but HTML is saved as the file that it is. The file is
    // named after `name`, what the user knows the page by.
    void SavePage(QWidget& tab, QWebEnginePage& page, const QString& name, const QString& contentType);

private:
    class ProgressDialog;

    struct Target {
        QString path;
        qsizetype filter = 0;
    };

    void Begin(QWebEngineDownloadRequest* download);
    std::optional<Target> AskWhere(QWidget* parent, const QString& name, const QStringList& filters);

    QHash<quint32, QPointer<ProgressDialog>> m_running;  // by the download's id
    QString m_folder;                                    // where the last file went
    QString m_unwantedFolder;                            // that the engine makes for a page that goes elsewhere
};
