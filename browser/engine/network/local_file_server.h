// The server on loopback from which local pages load their pictures, style sheets, scripts and fonts. It answers only
// for files that have been published under a secret address, and only to requests made to its own address.
//
// Every user of the machine and every web page can reach a loopback port, so all that a peer can make it hold is
// bounded: a connection must send a whole request of a few KiB within a few seconds, and the connections that have not
// yet been given a file are few, the oldest making room for a new one. This user's connections, as the engine's are,
// and those of other users are counted apart, so that a flood from another user cannot keep the engine's requests
// out. Connections are served on a thread of their own, files in steps of 64 KiB.
#pragma once

#include <QThread>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class LocalFileServer : public QObject {
public:
    // What a peer can make the server hold.
    static constexpr qsizetype kMaxRequestSize = 8 * 1024;
    static constexpr std::chrono::milliseconds kRequestTime{5000};
    static constexpr int kMaxWaiting = 64;  // connections that have not been given a file, of each kind of peer
    static constexpr int kMaxServing = 64;  // far more than the engine opens to one server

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

    bool Listen();

    std::unique_ptr<Table> m_table;  // shared with the thread
    QThread m_thread;
    Listener* m_listener = nullptr;  // lives on the thread
    quint16 m_port = 0;
    bool m_failureTold = false;
};
