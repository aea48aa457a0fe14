// The server on loopback from which local pages load their pictures, style sheets, scripts and fonts. It answers only
// for files that have been published under a secret address, and drops a peer that sends more than a request can be.
#pragma once

#include <QHash>
#include <QTcpServer>
#include <QUrl>

#include <optional>

class QTcpSocket;

// Hex digits of `words` random 64-bit numbers, for names that nobody can guess.
QString RandomHex(int words);

class LocalFileServer : public QObject {
public:
    struct Published {
        QString path;
        QString type;
        bool forAnyOrigin = false;  // as fonts must be
    };

    LocalFileServer();

    // The address under which the file is served from now on, for the document whose host is `document`, until
    // `Forget` is called for that document.
    QUrl Publish(const Published& file, const QString& document);
    // What the document published is served no longer.
    void Forget(const QString& document);

    bool IsOwn(const QUrl& url) const;
    // The file that an address of this server names: a published one, or one beside it, as a style sheet's addresses
    // name them. Empty when the address holds no secret of a published file.
    std::optional<QString> PathOf(const QUrl& url) const;
    // Whether the address is that of a published file itself.
    bool Serves(const QUrl& url) const;

private:
    void Answer(QTcpSocket* socket);

    struct Entry {
        Published file;
        QString document;
    };
    QHash<QByteArray, Entry> m_published;  // by secret
    QTcpServer m_server;
};
