/*
 * Builds the context menu from what the request says was clicked. An editable field gets its
 * editing entries alone; otherwise the groups for a link, an image or media, and a selection
 * follow one another, and the general page entries come only when none of these applied.
 * `MenuBuilder` exists just while the menu is filled, and its overloads of `Add` bring web
 * actions, page commands and plain functions together in one queued connection.
 */
#include "browser/engine/page_menu.h"

#include "browser/engine/address.h"
#include "browser/engine/html_view_ex.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>

namespace {

using Page = QWebEnginePage;
using Request = QWebEngineContextMenuRequest;

class MenuBuilder {
public:
    MenuBuilder(QMenu& menu, CHtmlViewEx& view, Page& page) : m_menu(menu), m_view(view), m_page(page) {}

    void AddLinkEntries(const QUrl& link)
    {
        Add("開く(&O)", Page::OpenLinkInThisWindow);
        Add("新しいタブで開く(&N)", Page::OpenLinkInNewTab);
        Add("対象をファイルに保存(&A)...", Page::DownloadLinkToDisk);
        // Only this entry needs `link`; the others are actions of the page itself, which are given
        // no address.
        AddCopy("リンクのアドレスをコピー(&T)", Page::CopyLinkToClipboard, link);
        m_menu.addSeparator();
    }

    void AddImageEntries(const QUrl& image)
    {
        Add("名前を付けて画像を保存(&S)...", Page::DownloadImageToDisk);
        Add("画像をコピー(&Y)", Page::CopyImageToClipboard);
        AddCopy("画像のアドレスをコピー(&I)", Page::CopyImageUrlToClipboard, image);
        m_menu.addSeparator();
    }

    void AddMediaEntries(Request::MediaFlags flags, const QUrl& media)
    {
        Add("名前を付けてメディアを保存(&S)...", Page::DownloadMediaToDisk, flags.testFlag(Request::MediaCanSave));
        AddCopy("メディアのアドレスをコピー(&I)", Page::CopyMediaUrlToClipboard, media);
        m_menu.addSeparator();
    }

    void AddEditEntries(Request::EditFlags flags)
    {
        // What cannot be done now stays in the menu, disabled, so the entries keep their places.
        Add("元に戻す(&U)", Page::Undo, flags.testFlag(Request::CanUndo));
        m_menu.addSeparator();
        Add("切り取り(&T)", Page::Cut, flags.testFlag(Request::CanCut));
        Add("コピー(&C)", Page::Copy, flags.testFlag(Request::CanCopy));
        Add("貼り付け(&P)", Page::Paste, flags.testFlag(Request::CanPaste));
        m_menu.addSeparator();
        Add("すべて選択(&L)", Page::SelectAll);
    }

    void AddSelectionEntries()
    {
        Add("コピー(&C)", Page::Copy);
        Add("すべて選択(&L)", Page::SelectAll);
    }

    void AddPageEntries()
    {
        // Captures the view instead of `this`, because the builder is gone by the time an entry is
        // chosen.
        Add(
            "戻る(&B)", [&view = m_view] { view.GoBack(); }, m_view.CanGoBack());
        Add(
            "進む(&F)", [&view = m_view] { view.GoForward(); }, m_view.CanGoForward());
        Add("最新の情報に更新(&R)", [&view = m_view] { view.Refresh(); });
        m_menu.addSeparator();
        Add("すべて選択(&L)", Page::SelectAll);
        m_menu.addSeparator();
        Add("名前を付けて保存(&A)...", PageCommand::SaveAs);
        Add("印刷(&I)...", PageCommand::Print);
        Add("ソースの表示(&V)", PageCommand::ViewSource);
        m_menu.addSeparator();
        Add("プロパティ(&P)", PageCommand::Properties);
    }

private:
    // The action runs once the menu has gone, since it may open a dialog.
    void Add(const QString& text, const std::function<void()>& action, bool enabled = true)
    {
        QAction* entry = m_menu.addAction(text);
        entry->setEnabled(enabled);
        // The receiver is the view, not the menu: the menu deletes itself on closing, and a call
        // queued to it could be lost with it.
        QObject::connect(entry, &QAction::triggered, &m_view, action, Qt::QueuedConnection);
    }

    void Add(const QString& text, Page::WebAction action, bool enabled = true)
    {
        Add(
            text, [&page = m_page, action] { page.triggerAction(action); }, enabled);
    }

    // A local file's address as the user knows it.
    void AddCopy(const QString& text, Page::WebAction action, const QUrl& url)
    {
        if (url.scheme() != kLocalFileScheme)
            return Add(text, action);
        // The text is worked out now and kept in the lambda, since `url` refers to a value that
        // lasts only while the menu is built.
        Add(text, [address = AddressOf(url)] { QGuiApplication::clipboard()->setText(address); });
    }

    void Add(const QString& text, PageCommand command)
    {
        Add(text, [&view = m_view, command] { view.Exec(command); });
    }

    QMenu& m_menu;
    CHtmlViewEx& m_view;
    Page& m_page;
};

}  // namespace

QMenu* MakePageMenu(CHtmlViewEx& view, QWebEnginePage& page, const QWebEngineContextMenuRequest& request)
{
    // The view is the parent, so a menu that never closes goes with the view. It is returned
    // unshown, for the caller to pop up.
    auto* menu = new QMenu(&view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    MenuBuilder builder(*menu, view, page);
    if (request.isContentEditable()) {
        builder.AddEditEntries(request.editFlags());
        return menu;
    }
    // From here the groups add up: an image inside a link gets the link entries first, then its
    // own.
    if (request.linkUrl().isValid())
        builder.AddLinkEntries(request.linkUrl());
    if (request.mediaType() == Request::MediaTypeImage)
        builder.AddImageEntries(request.mediaUrl());
    if (request.mediaType() == Request::MediaTypeVideo || request.mediaType() == Request::MediaTypeAudio)
        builder.AddMediaEntries(request.mediaFlags(), request.mediaUrl());
    if (!request.selectedText().isEmpty())
        builder.AddSelectionEntries();
    // The link, image and media groups end in a separator for a group that may follow. When none
    // does, the last one is left over, and deleting the action also takes it off the menu.
    if (menu->isEmpty())
        builder.AddPageEntries();
    else if (menu->actions().last()->isSeparator())
        delete menu->actions().last();
    return menu;
}
