// The server on loopback from which local pages load their pictures, style sheets, scripts and fonts. It answers only
// for files that have been published under a secret address, and only to requests made to its own address.
//
// Every user of the machine and every web page can reach it, so it holds to the bounds of `LoopbackServer`: a whole
// request of a few KiB within a few seconds, few connections waiting, counted by user, none that stops reading kept
// for long. Connections are served on a
// thread of their own, files in steps of 64 KiB.
#pragma once

#include "browser/engine/network/loopback_server.h"

#include <QThread>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class LocalFileServer : public QObject {
public:
    struct Published {
        QString path;
        QString type;
        bool forAnyOrigin = false;  // as fonts must be
    };

    LocalFileServer();
    ~LocalFileServer() override;

    // The address under which the file is served from now on, for the document whose host is `document`, until
    // `Forget` is called for that document. The server starts to listen at the first call; when it cannot, the user
    // is told once and the address is empty.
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
    class Table;
    class Listener;
    class Connection;

    std::unique_ptr<Table> m_table;  // shared with the thread
    QThread m_thread;
    Listener* m_listener;  // on the thread once it listens
    quint16 m_port = 0;
};
