#include "res/tab_menu.h"

namespace {

using enum Command;

// clang-format off
constexpr MenuEntry kLists[] = {
    {AddStartupUrl, u"スタートアップURLに追加(&A)\tCtrl+Shift+Z"},
    {AddForceCloseTitle, u"タイトル抑止に追加(&T)\tCtrl+Shift+T"},
    {AddForceCloseUrl, u"URL抑止に追加(&U)\tCtrl+Shift+X"},
};

constexpr MenuEntry kMultimedia[] = {
    {ToggleImages, u"画像のダウンロード(&I)"},
    {ToggleVideos, u"ビデオの再生(&V)"},
    {ToggleSounds, u"サウンドの再生(&S)"},
    kMenuSeparator,
    {MultimediaAllOn, u"全てオンにする(&O)"},
    {MultimediaAllOff, u"全てオフにする(&F)"},
};

constexpr MenuEntry kSecurity[] = {
    {ToggleScripts, u"スクリプトの実行を禁止(&S)"},
    {ToggleJava, u"Javaの実行を禁止(&J)"},
    {ToggleActiveXDownload, u"ActiveXのダウンロードを禁止(&D)"},
    {ToggleActiveXRun, u"ActiveXの実行の禁止(&A)"},
    kMenuSeparator,
    {SecurityAllOn, u"全てオンにする(&O)"},
    {SecurityAllOff, u"全てオフにする(&F)"},
};

constexpr MenuEntry kOther[] = {
    {InheritSettings, u"このタブの設定を次タブに引き継ぐ(&I)"},
    {ToggleSilent, u"ダイアログを表示しない(&D)"},
    {AutoRefresh, u"ページの自動更新(&A)"},
};

constexpr MenuEntry kTabMenu[] = {
    {CloseThisTab, u"このタブを閉じる(&D)\tCtrl+D"},
    {RefreshThisTab, u"このタブを更新\tCtrl+R,F5"},
    {CloseTabsToRight, u"このタブより右側を閉じる(&Q)\tCtrl+B"},
    {CloseOtherTabs, u"このタブ以外をすべて閉じる(&Q)\tCtrl+Q"},
    {CloseAllTabs, u"すべてのタブを閉じる(&Q)\tCtrl+E"},
    kMenuSeparator,
    {u"抑止・スタートアップ", kLists},
    {u"マルチメディア(&M)", kMultimedia},
    {u"セキュリティ(&S)", kSecurity},
    {u"その他", kOther},
    kMenuSeparator,
    {ShiftLock, u"シフトロック(&S)\tF10"},
    {TabLock, u"タブロック(&T)\tF11"},
    {BothLocks, u"両方(&N)\tF12"},
};
// clang-format on

}  // namespace

MenuTable TabMenuTable()
{
    return kTabMenu;
}
