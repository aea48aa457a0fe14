// How pages reach the files on this machine. A local page shows its pictures, style sheets and frames, but its script
// reads no other file: not by fetch or XMLHttpRequest, not through a frame, a window or an object, and not through a
// canvas or a style sheet's rules.
//
// Every document from a local file comes under an address with a host of its own, so that no two documents are of one
// origin. The address of a page also holds a key, which its links to other files carry as they take its host, but
// which its origin does not show: a frame of another site learns the host, and must not name another file under it
// for the program to open. What a document loads (pictures, style sheets, scripts, fonts) comes over HTTP from loopback
// under a secret address, since only for what comes from another site does the engine keep a picture's pixels, a style
// sheet's rules and a script's errors from the page. Web pages reach none of them.
#pragma once

#include "browser/engine/network/local_file_server.h"
#include "browser/engine/page_types.h"

#include <QHash>
#include <QSet>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include <functional>

class QMimeData;
class QWebEngineProfile;
class QWebEngineUrlRequestInfo;

class LocalFiles : public QWebEngineUrlSchemeHandler {
public:
    // Before the engine starts; once in a process.
    static void RegisterScheme();

    // The profile must outlive it.
    explicit LocalFiles(QWebEngineProfile& profile);
    ~LocalFiles() override;

    // The address under which the engine is to load a page in `page`: a local file comes under a host of its own.
    QUrl ForLoading(const QUrl& url, const QObject& page);

    // Where a navigation would show its document.
    enum class Place { Page, Frame, NewWindow };
    // A navigation that the engine asks a page about.
    struct NavigationRequest {
        QUrl target;
        Place place = Place::Page;
        NavigationKind kind = NavigationKind::Other;  // for a page or a frame
        QUrl shown;                                   // what the page shows, for a new window
    };
    // What becomes of a navigation, as far as addresses of local files decide it.
    enum class Verdict {
        Open,      // as any other address: the view decides
        Follow,    // the engine goes on without asking the view: to the address that a file was just given, or
                   // within a frame
        Refuse,    // before the view is asked, since it would open the file in a new tab under the shift lock
        OpenFile,  // a new window opens the file under the file's own address, since the one asked for holds for
                   // its page alone
    };
    Verdict Judge(const NavigationRequest& navigation, const QObject& page) const;
    // The address of a local document as the user knows it: the file that its host was given for, whatever path its
    // script has put in its place, with the query and fragment that the script may change. Any other URL as
    // OutwardUrl gives it.
    QUrl Outward(const QUrl& url) const;
    // Puts the file's own address in place of every address of a local document in what is copied from a page, so
    // that no key leaves it.
    static void CleanCopy(QMimeData& data);
    // The same for what a drag that `page` has started carries, which can bring it into the program wherever it is
    // dropped. Nor does it bring any other address of a local file: a format that holds one, or a local path, is left
    // out. What the user drags from another program is no page's, and never comes here.
    void CleanDrag(QMimeData& data, const QObject& page) const;
    // A local page that the engine has saved at `path`, in its own form or as a web archive, names its documents by
    // their files', as copying it does: no key of its addresses stays in the files.
    static void CleanSavedPage(const QString& path);
    // What a page's request for a local file becomes. Answers false for any other request, which it leaves alone but
    // for the referrer of one that a local page makes.
    bool Route(QWebEngineUrlRequestInfo& request, const QObject& page);
    // The page shows the document at `url`. When it is another than before, the documents of the one before go, as
    // Leave says; not when a request only began that turned out to be a download, or ended with no document at all.
    void Shows(const QUrl& url, const QObject& page);
    // The page and its addresses have gone, with all that its documents published.
    void Close(const QObject& page);
    // The server on loopback, which must stay within reach when the engine works offline.
    bool IsOwnServer(const QUrl& url) const;

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    // Whether it is an address that a local file was just given, which the engine reports as a redirect.
    bool IsNewAddress(const QUrl& url) const;
    // False for an address of the local files' scheme that the program has not given out, or no longer holds: a web
    // page, a server's redirect or a user's text may name one, but only the program makes them.
    bool IsGivenOut(const QUrl& url) const;
    // Whether the program may open it for `page`, as a link that the page has made: an address of the local files'
    // scheme that was given out to this page names the file that its host was given for, or another that only a link
    // of that host's document names. A key that has got into another page opens nothing there.
    bool MayOpen(const QUrl& url, const QObject& page) const;
    // With `mayDrag`, which tells whether an address of a local file may be carried, for a drag.
    static void CleanTransfer(QMimeData& data, const std::function<bool(const QUrl&)>& mayDrag);
    // A document gets a host of its own; what a document loads comes over HTTP.
    enum class Use { Document, Resource, Font };
    void Readdress(QWebEngineUrlRequestInfo& request, const QUrl& url, Use use, const QObject& page);
    QUrl NewDocumentAddress(const QUrl& url, const QObject& page, bool inFrame);
    // The page's document goes: what it and its frames published, and the hosts of its frames. What the document
    // `staying` published stays. The hosts of its
    // pages stay for as long as the page does, so that it can go back to them.
    void Leave(const QObject& page, const QString& staying = {});
    // A frame document and what it published, once a page has given out too many since.
    void Forget(const QString& host, const QObject& page);

    struct Document {
        QString path;
        QString key;
        const QObject* page = nullptr;
        bool inFrame = false;
    };
    const Document* Given(const QString& host) const;

    QWebEngineProfile& m_profile;
    // A host stands for the one file that it was given for, and serves no other.
    QHash<QString, Document> m_pending;  // by the hosts of documents, given out and not yet requested
    QHash<QString, Document> m_hosts;    // by the hosts of documents that the engine has requested
    // By page, the documents for which the server holds files.
    QHash<const QObject*, QSet<QString>> m_published;
    // By page, the hosts of its frame documents, oldest first. The engine does not tell when a frame's document is
    // replaced, so a page that keeps changing its frames would otherwise gather hosts without end.
    QHash<const QObject*, QList<QString>> m_frames;
    // By page, the host of the local document that it shows, or nothing.
    QHash<const QObject*, QString> m_shown;
    // The hosts of its own documents, oldest first, kept for the way back.
    QHash<const QObject*, QList<QString>> m_pages;
    LocalFileServer m_server;
};
