/*
 * Lays out the menu bar as nested constant tables. A row made from a command and a label is an
 * entry; one made from a label and another table is a submenu, and a reader goes down through
 * Entries(), at most three tables deep. Inner tables stand before the outer ones that name them,
 * since MenuEntry takes their size from the array type. kMainMenu ties them all together, and the
 * two functions return spans over these arrays, which last as long as the program.
 */
#include "res/main_menu.h"

namespace {

using enum Command;

// clang-format off
constexpr MenuEntry kImport[] = {
    {ImportFavorites, u"InternetExplorer(自動）(&A)"},
    {ImportFavoritesFrom, u"InternetExplorer（場所を指定）(&S)"},
};

constexpr MenuEntry kExport[] = {
    {ExportFavorites, u"InternetExplorer(&I)"},
    {ExportHtml, u"HTML形式(&M)"},
};

constexpr MenuEntry kSpecial[] = {
    {Associate, u".kbmファイルを関連付けする"},
    {Unassociate, u".kbmファイルの関連づけを解除する"},
    {CleanRegistry, u"レジストリクリーニング（すべて）"},
    kMenuSeparator,
    {ForceQuit, u"強制終了(&F)"},
};

// The last row is a placeholder whose id is also the first of the recent files, 57616 to 57619, so
// CommandPrompt gives it the sentence of a recent file. The other two placeholders, in
// kRecentClosed and kWindow, have ids outside the ranges of the entries they stand for.
constexpr MenuEntry kFile[] = {
    {NewTab, u"新規タブ作成(&N)\tCtrl+N"},
    {OpenLocation, u"開く(&H)"},
    {SavePage, u"現在のページを名前をつけて保存(&A)\tCtrl+S"},
    kMenuSeparator,
    {NewFile, u"お気に入りの新規作成(&N)"},
    {OpenFile, u"お気に入りを開く(&O)...\tCtrl+O"},
    {SaveFile, u"お気に入りを上書き保存(&S)\tCtrl+Shift+S"},
    {SaveFileAs, u"お気に入りを名前を付けて保存(&A)..."},
    kMenuSeparator,
    {u"お気に入りのインポート(&I)", kImport},
    {u"お気に入りのエクスポート(&E)", kExport},
    kMenuSeparator,
    {PageSetup, u"ページ設定(&U)"},
    {Print, u"印刷(&P)...\tCtrl+P"},
    {PrintPreview, u"印刷プレビュー(&V)\tCtrl+Shift+P"},
    kMenuSeparator,
    {WorkOffline, u"オフライン作業(&W)"},
    {PageProperties, u"プロパティ(&R)"},
    {Exit, u"終了(&X)"},
    kMenuSeparator,
    {u"特別", kSpecial},
    kMenuSeparator,
    {RecentFileFirst, u"最近使ったﾌｧｲﾙ"},
};

// Undo has the usual label, but its status bar sentence in res/commands.cpp speaks of reopening
// the last closed tab.
constexpr MenuEntry kEdit[] = {
    {Undo, u"元に戻す(&U)\tCtrl+Z"},
    kMenuSeparator,
    {Cut, u"切り取り(&T)\tCtrl+X"},
    {Copy, u"ｺﾋﾟｰ(&C)\tCtrl+C"},
    {Paste, u"貼り付け(&P)\tCtrl+V"},
    kMenuSeparator,
    {SelectAll, u"すべてを選択(&A)\tCtrl+A"},
    kMenuSeparator,
    {FindInPage, u"このページ内を検索(&F)...\tCtrl+F"},
    {FindSearchText, u"検索バーの文字列で検索(&S)...\tF3"},
    {HighlightSearchText, u"検索バーの文字列をハイライト(&H)\tCtrl+Shift+H"},
    kMenuSeparator,
    {SearchSelectedText, u"選択中の文字列でWebを検索(&F)...\tCtrl+Shift+F"},
    {OpenSelectedText, u"選択中の文字列をURLとして開く(&O)\tCtrl+Shift+D"},
    {OpenClipboardText, u"クリップボードの内容をURLとして開く(&C)\tCtrl+Shift+V"},
};

constexpr MenuEntry kToolBars[] = {
    {ToggleNavigationBar, u"ブラウザﾞ操作ツール バー(&C)"},
    {ToggleViewModeBar, u"ウインドウモードツール バー(&W)"},
    {ToggleAddressBar, u"アドレス バー(&A)"},
    {ToggleSearchBar, u"検索バー(&S)"},
    {ToggleLinkBar, u"リンクバー(&L)\tAlt+Q"},
    {ToggleProxyBar, u"プロキシバー(&P)"},
};

constexpr MenuEntry kGoTo[] = {
    {Back, u"前に戻る(&B)\tAlt+←"},
    {Forward, u"次へ進む(&F)\tAlt+→"},
    {Home, u"ホーム ページ(&H)"},
};

// Used twice, as a submenu of kView and by TextSizeMenuTable(), so a row added or moved here
// changes both.
constexpr MenuEntry kTextSizes[] = {
    {TextLargest, u"最大(&G)"},
    {TextLarge, u"大(&L)"},
    {TextMedium, u"中(&M)"},
    {TextSmall, u"小(&S)"},
    {TextSmallest, u"最小(&A)"},
};

constexpr MenuEntry kView[] = {
    {u"ツールバー", kToolBars},
    {ToggleStatusBar, u"ステータスバー(&S)"},
    {FavoritesPanel, u"お気に入り(&D)"},
    {HistoryPanel, u"履歴(&H)"},
    kMenuSeparator,
    {u"移動(&O)", kGoTo},
    {UpDirectory, u"上のディレクトリに移動(&U)\tAlt+↑"},
    {Stop, u"中止(&P)\tEsc"},
    {Refresh, u"最新の情報に更新(&R)\tF5"},
    kMenuSeparator,
    {RefreshAll, u"全て更新\tShift+F5"},
    {StopAll, u"全て中止\tShift+Esc"},
    kMenuSeparator,
    {u"文字のサイズ(&X)", kTextSizes},
    kMenuSeparator,
    {ViewSource, u"ソース(&C)"},
};

// OpenFile also stands in kFile and GetUrl in kLink, each under another label, so a command id
// alone does not identify one row of the menus.
constexpr MenuEntry kFavorites[] = {
    {GetUrl, u"お気に入りに追加(&A)..."},
    {OpenFile, u"お気に入りファイルを開く(&O)..."},
    {EditMode, u"お気に入りの整理(&I)..."},
    kMenuSeparator,
};

// What follows the tab in a label is not always one key sequence: it is "Shift+Click" here and
// "Ctrl+D,Ctrl+W" in kTabOperations. Code that reads it as a single shortcut would fail on such
// rows.
constexpr MenuEntry kLink[] = {
    {OpenItem, u"現在のブラウザで開く(&B)"},
    {OpenItemInNewTab, u"新しいブラウザで開く(&N)\tShift+Click"},
    {GetUrl, u"ブラウザからURLを取得(&G)\tCtrl+G"},
    kMenuSeparator,
    {NewLink, u"新しいリンクを追加(&L)"},
    {NewFolder, u"新しいグループを追加(&G)"},
    {ItemProperties, u"変更(&C)\tF4"},
    {DeleteItem, u"削除(&D)\tDel"},
    kMenuSeparator,
    {MoveItemUp, u"上方に移動(&U)\tCtrl+↑"},
    {MoveItemDown, u"下方に移動(&D)\tCtrl+↓"},
};

// A submenu needs a table with at least one row, as standard C++ has no empty arrays and
// IsSubmenu() tests for a pointer to the rows. This row fills that need; its id, 32869, has
// neither a span nor a row in res/commands.cpp, so its prompt and tip are empty.
constexpr MenuEntry kRecentClosed[] = {
    {RecentClosedPlaceholder, u"最近閉じたタブ"},
};

// The key names are only part of the label, as MenuEntry has no field for a key. The keys
// themselves are listed by Accelerators(), so a change there needs the label changed as well.
constexpr MenuEntry kTabOperations[] = {
    {NewTab, u"新規タブ追加(&N)\tCtrl+N"},
    {CloseTab, u"現在のタブを閉じる(&D)\tCtrl+D,Ctrl+W"},
    {CloseTabsToRight, u"現在のタブより右側を閉じる(&R)\tCtrl+B"},
    {CloseAllTabs, u"全てのタブを閉じる(&E)\tCtrl+E"},
    {CloseOtherTabs, u"このタブ以外全て閉じる(&Q)\tCtrl+Q"},
    kMenuSeparator,
    {NextTab, u"次のタブへ移動(&N)\tCtrl+→,Ctrl+Tab"},
    {PreviousTab, u"前のタブへ移動(&P)\tCtrl+←,Ctrl+Shift+Tab"},
    kMenuSeparator,
    {MoveTabRight, u"タブを右へ移動(&R)\tAlt+Shift+→"},
    {MoveTabLeft, u"タブを左に移動(&L)\tAlt+Shift+←"},
};

constexpr MenuEntry kMultimedia[] = {
    {ToggleImages, u"画像のダウンロード(&I)"},
    {ToggleVideos, u"ビデオの再生(&V)"},
    {ToggleSounds, u"サウンドの再生(&S)"},
};

// These labels name a ban, while those in kMultimedia name a permission. Switched on,
// ToggleScripts stands for scripts being blocked, but ToggleImages for images being loaded.
constexpr MenuEntry kSecurity[] = {
    {ToggleScripts, u"スクリプトの実行を禁止(&S)"},
    {ToggleJava, u"Javaの実行を禁止(&J)"},
    {ToggleActiveXDownload, u"ActiveXのダウンロードを禁止(&D)"},
    {ToggleActiveXRun, u"ActiveXの実行の禁止(&A)"},
};

constexpr MenuEntry kTabOthers[] = {
    {InheritSettings, u"設定を次タブに引き継ぐ(&I)"},
    {ToggleSilent, u"ダイアログを表示しない(&D)"},
    {AutoRefresh, u"ページの自動更新(&A)"},
};

constexpr MenuEntry kTab[] = {
    {u"最近閉じたタブ(&C)", kRecentClosed},
    {RestoreLastTabs, u"前回終了時の状態を復元(&R)"},
    kMenuSeparator,
    {u"タブ操作", kTabOperations},
    kMenuSeparator,
    {u"マルチメディア(&M)", kMultimedia},
    {u"セキュリティ(&S)", kSecurity},
    {u"その他", kTabOthers},
    kMenuSeparator,
    {ShiftLock, u"シフトロック(&S)\tF10"},
    {TabLock, u"タブロック(&T)\tF11"},
    {BothLocks, u"両方(&B)\tF12"},
};

// IsSeparator() looks at the command and the entries, not at the text, so the last row counts as a
// command entry whatever its label.
constexpr MenuEntry kWindow[] = {
    {NormalMode, u"通常モード(&B)\tAlt+1"},
    {SurfingMode, u"サーフィンモード(&W)\tAlt+2"},
    {PreviewMode, u"プレビューモードﾞ(&P)\tAlt+3"},
    {EditMode, u"編集モード(&S)\tAlt+4"},
    kMenuSeparator,
    {OpenTabsPlaceholder, u""},
};

constexpr MenuEntry kBrowsers[] = {
    {UseOwnTabs, u"Quillmere"},
    {UseExplorer, u"Internet Explorer"},
    {UseNetscape, u"Netscape Navigator"},
};

constexpr MenuEntry kExtraction[] = {
    {ExtractLinks, u"このページのリンクを抽出(&L)"},
    {ExtractSelectedLinks, u"選択範囲内のリンクを抽出(&S)"},
    {ExtractImages, u"このページ内の画像を抽出(&I)"},
    {ExtractSelectedImages, u"選択範囲内の画像を抽出(&G)"},
    {ExtractDetailed, u"詳細リンク抽出モード(&D)\tCtrl+U"},
};

constexpr MenuEntry kCookies[] = {
    {AllowCookies, u"許可(&A)"},
    {BlockCookies, u"禁止(&P)"},
    {AskCookies, u"ダイアログを表示(&D)"},
};

// The labels are the same three as in kCookies and only the commands differ, 32884 to 32886
// instead of 32881 to 32883. A mix-up between the two tables would not show in the menu's text.
constexpr MenuEntry kSessionCookies[] = {
    {AllowSessionCookies, u"許可(&A)"},
    {BlockSessionCookies, u"禁止(&P)"},
    {AskSessionCookies, u"ダイアログを表示(&D)"},
};

constexpr MenuEntry kTools[] = {
    {Synchronize, u"同期(&S)..."},
    {u"他のブラウザを使用(&B)", kBrowsers},
    {u"リンク抽出(&L)", kExtraction},
    kMenuSeparator,
    {AddStartupUrl, u"スタートアップURLに追加(&S)\tCtrl+Shift+Z"},
    {AddForceCloseTitle, u"タイトル抑止に追加(&T)\tCtrl+Shift+T"},
    {AddForceCloseUrl, u"URL抑止に追加(&U)\tCtrl+Shift+X"},
    kMenuSeparator,
    {u"クッキーの使用（全てに適用）", kCookies},
    {u"セッションごとのクッキーの使用（全てに適用）", kSessionCookies},
    kMenuSeparator,
    {InternetOptions, u"インターネット　オプション(&O)"},
    {Options, u"Quillmere オプション(&D)"},
};

constexpr MenuEntry kHelp[] = {
    {Help, u"ヘルプ(&H)"},
    {About, u"Quillmere のﾊﾞｰｼﾞｮﾝ情報(&A)..."},
};

// The order must match enum MainMenu in res/main_menu.h, whose values are positions in this table:
// MainMenu::Tab is 5, and row 5 is kTab. A menu inserted or moved here needs the same change
// there, or code that uses the enum picks the wrong menu.
constexpr MenuEntry kMainMenu[] = {
    {u"ファイル(&F)", kFile},
    {u"編集(&E)", kEdit},
    {u"表示(&V)", kView},
    {u"お気に入り(&A)", kFavorites},
    {u"リンク(&R)", kLink},
    {u"タブ(&B)", kTab},
    {u"ウインドウ(&W)", kWindow},
    {u"ツール(&T)", kTools},
    {u"ヘルプ(&H)", kHelp},
};
// clang-format on

}  // namespace

MenuTable MainMenuTable()
{
    return kMainMenu;
}

MenuTable TextSizeMenuTable()
{
    return kTextSizes;
}
