// How pages reach the files on this machine. A local page shows its pictures, style sheets and frames, but its script
// reads no other file: not by fetch or XMLHttpRequest, not through a frame, a window or an object, and not through a
// canvas or a style sheet's rules.
//
// Every document from a local file, and every file that a document loads, comes under an address with a host of its
// own, so that no two of them are of one origin. Web pages reach none of them. The engine keeps a picture's pixels and
// a style sheet's rules from a page only when they come over HTTP from another site, so those are served from loopback
// under secret addresses.
#pragma once

#include <QHash>
#include <QMimeDatabase>
#include <QTcpServer>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;
class QWebEngineUrlRequestInfo;

class LocalFiles : public QWebEngineUrlSchemeHandler {
public:
    // Before the engine starts; once in a process.
    static void RegisterScheme();

    // The profile must outlive it.
    explicit LocalFiles(QWebEngineProfile& profile);
    ~LocalFiles() override;

    // The address under which the engine is to load a page: a local file comes under a host of its own.
    QUrl ForLoading(const QUrl& url);
    // Whether it is an address that a local file was just given, which the engine reports as a redirect.
    bool IsNewAddress(const QUrl& url) const;
    // What a page's request for a local file becomes; other requests it leaves alone.
    void Route(QWebEngineUrlRequestInfo& request);
    // The server on loopback, which must stay within reach when the engine works offline.
    bool IsOwnServer(const QUrl& url) const;

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    enum class Use { Document, Resource };

    QUrl Readdress(const QUrl& url, Use use);
    QUrl Publish(const QString& path, const QString& type);
    void Answer(QTcpSocket* socket);

    QWebEngineProfile& m_profile;
    QHash<QString, Use> m_pending;                               // hosts given out and not yet requested
    QHash<QString, Use> m_hosts;                                 // hosts that the engine has requested
    QHash<QByteArray, std::pair<QString, QString>> m_published;  // path and type by secret
    QMimeDatabase m_types;
    QTcpServer m_server;
};
