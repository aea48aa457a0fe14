/*
 * Holds one constant table of rows per kind of bookmark item and hands each out as a span, without
 * copying. Rows shared by several menus are defined once and copied into the tables, so order and
 * separators are set per table while label and command stay the same.
 */
#include "res/item_menus.h"

namespace {

// A change to one of these shared rows shows in each table that lists it; kNewLink and kPaste are
// in all five.
constexpr MenuEntry kNewLink{Command::NewLink, u"新規リンクを追加(&L)"};
constexpr MenuEntry kNewFolder{Command::NewFolder, u"新規フォルダ追加(&F)"};
constexpr MenuEntry kDelete{Command::DeleteItem, u"削除(&D)\tDel"};
constexpr MenuEntry kCopy{Command::Copy, u"コピー(&C)\tCtrl+C"};
constexpr MenuEntry kCut{Command::Cut, u"切り取り(&T)\tCtrl+X"};
constexpr MenuEntry kPaste{Command::Paste, u"貼り付け(&P)\tCtrl+V"};
constexpr MenuEntry kProperties{Command::ItemProperties, u"プロパティ(&H)\tF4"};

constexpr MenuEntry kFolderMenu[] = {
    {Command::OpenItemInNewTab, u"直下のリンクをすべて開く(&O)"},
    {Command::ToggleLinkGroup, u"リンクグループにする(&L)"},
    kMenuSeparator,
    kNewLink,
    kNewFolder,
    kDelete,
    kMenuSeparator,
    kCopy,
    kCut,
    kPaste,
    kMenuSeparator,
    kProperties,
};

constexpr MenuEntry kLinkMenu[] = {
    {Command::OpenItem, u"開く(&O)"},
    {Command::OpenItemInNewTab, u"新しいブラウザで開く(&N)"},
    kMenuSeparator,
    kNewLink,
    kNewFolder,
    kDelete,
    kMenuSeparator,
    kCopy,
    kCut,
    kPaste,
    kMenuSeparator,
    {Command::AddStartupUrl, u"スタートアップURLに追加(&S)"},
    kMenuSeparator,
    kProperties,
};

// ToggleLinkGroup has the opposite label in kFolderMenu, so the menu chosen must match the item's
// current state.
constexpr MenuEntry kLinkGroupMenu[] = {
    {Command::ToggleLinkGroup, u"リンクグループ解除(&L)"},
    kMenuSeparator,
    kNewLink,
    kNewFolder,
    kDelete,
    kMenuSeparator,
    kCopy,
    kCut,
    kPaste,
    kMenuSeparator,
    kProperties,
};

// OpenItem is labelled as enabling the proxy here, and kNewFolder is left out.
constexpr MenuEntry kProxyMenu[] = {
    {Command::OpenItem, u"このプロキシを有効にする(&A)"},
    kMenuSeparator,
    kNewLink,
    kDelete,
    kMenuSeparator,
    kCopy,
    kCut,
    kPaste,
    kMenuSeparator,
    kProperties,
};

constexpr MenuEntry kSystemItemMenu[] = {kNewLink, kPaste};

}  // namespace

MenuTable FolderMenu()
{
    return kFolderMenu;
}

MenuTable LinkMenu()
{
    return kLinkMenu;
}

MenuTable LinkGroupMenu()
{
    return kLinkGroupMenu;
}

MenuTable ProxyMenu()
{
    return kProxyMenu;
}

MenuTable SystemItemMenu()
{
    return kSystemItemMenu;
}
