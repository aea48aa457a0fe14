/*
 * Turns a command id into the two texts shown for it, a full sentence and a short name. kTexts
 * holds one row per fixed command, and kRangePrompts gives one shared sentence to a whole span of
 * ids for menu entries built at run time. CommandPrompt tries the spans first and then the rows,
 * while CommandTip asks the rows alone; both reach the rows through TextsOf. The tables are
 * constant and nothing is kept between calls, so calls need no order. An id found nowhere ends as
 * an empty string, not as an error.
 */
#include "res/commands.h"

#include <algorithm>

namespace {

// One row of kTexts. The views point at string literals, which live as long as the program, so a
// row can be copied without copying its text. Value-initialised, as TextsOf does for an id without
// a row, it holds Command::None and two empty views.
struct CommandText {
    // The key of the search. Row order has no effect as long as a command has one row; with two,
    // the first would win and the second would never be read.
    Command command;
    // Read only by CommandPrompt, and only for ids outside the spans of kRangePrompts.
    QStringView prompt;
    // Read only by CommandTip. It carries no '&' and no key names, unlike the labels in the menu
    // tables, which are written separately, so renaming a command means changing both places.
    QStringView tip;
};

// clang-format off
constexpr CommandText kTexts[] = {
    {Command::Search, u"検索バーの文字列でWebを検索します。", u"検索"},
    {Command::Go, u"アドレスバーのアドレスへ移動します。", u"移動"},
    {Command::FindSearchText, u"検索バーの文字列をこのページ内で検索します。", u"ページ内検索"},
    {Command::HighlightSearchText, u"検索バーの文字列をこのページ内でハイライトします。", u"ハイライト"},
    {Command::NewFile, u"新しいお気に入りを作成します。", u"お気に入りの新規作成"},
    {Command::OpenFile, u"お気に入りファイルを開きます。", u"お気に入りを開く"},
    {Command::SaveFile, u"お気に入りを上書き保存します。", u"お気に入りを保存"},
    {Command::SaveFileAs, u"お気に入りに名前を付けて保存します。", u"お気に入りを名前を付けて保存"},
    {Command::ImportFavorites, u"InternetExplorerのお気に入りをインポートします。", u"IEのお気に入りをインポート"},
    {Command::ImportFavoritesFrom, u"InternetExplorerのお気に入りを場所を指定してインポートします。", u"IEのお気に入りをインポート（場所指定）"},
    {Command::ExportFavorites, u"お気に入りをInternetExplorerの形式でエクスポートします。", u"IEのお気に入りへエクスポート"},
    {Command::ExportHtml, u"お気に入りからHTMLファイルを生成します。", u"HTMLを作成"},
    {Command::MoveItemUp, u"選択したアイテムを一つ上へ移動します。", u"上方に移動"},
    {Command::MoveItemDown, u"選択したアイテムを一つ下へ移動します。", u"下方に移動"},
    {Command::OpenItem, u"選択したリンクを現在のタブで開きます。", u"リンクを開く"},
    {Command::OpenItemInNewTab, u"選択したリンクを新しいタブで開きます。", u"新しいタブで開く"},
    {Command::GetUrl, u"現在開いているブラウザからURLを取得します。", u"URL取得"},
    {Command::NewLink, u"新しいリンクを追加します。", u"新規リンクを追加"},
    {Command::NewFolder, u"新しいフォルダを追加します。", u"新規フォルダを追加"},
    {Command::DeleteItem, u"選択したアイテムを削除します。", u"削除"},
    {Command::ItemProperties, u"選択したアイテムの内容を変更します。", u"変更"},
    {Command::ToggleLinkGroup, u"フォルダとリンクグループを切り替えます。", u"リンクグループ"},
    {Command::LinkBarPlaceholder, u"なし", u"なし"},
    {Command::Copy, u"選択範囲をクリップボードにコピーします。", u"コピー"},
    {Command::Cut, u"選択範囲を切り取ってクリップボードに移します。", u"切り取り"},
    {Command::Paste, u"クリップボードの内容を貼り付けます。", u"貼り付け"},
    {Command::SelectAll, u"すべてを選択します。", u"すべてを選択"},
    {Command::Undo, u"最後に閉じたタブを開き直します。", u"元に戻す"},
    {Command::Forward, u"次のページに進みます。", u"進む"},
    {Command::Back, u"前のページに戻ります。", u"戻る"},
    {Command::Stop, u"ページの読み込みを中止します。", u"中止"},
    {Command::Refresh, u"現在のページの内容を最新の内容に更新します。", u"更新"},
    {Command::Home, u"ホームページを開きます。", u"ホーム"},
    {Command::UpDirectory, u"インターネット上の一つ上のディレクトリに移動します。", u"上のディレクトリに移動"},
    {Command::OpenLocation, u"ファイルやアドレスを指定して開きます。", u"開く"},
    {Command::FindInPage, u"このページ内の文字列を検索します。", u"このページ内を検索"},
    {Command::SavePage, u"現在のページに名前を付けて保存します。", u"ページを保存"},
    {Command::PageSetup, u"印刷する用紙と余白を設定します。", u"ページ設定"},
    {Command::PageProperties, u"現在のページのプロパティを表示します。", u"プロパティ"},
    {Command::ViewSource, u"現在のページのソースを表示します。", u"ソース"},
    {Command::PrintSetup, u"プリンタと印刷の設定を変更します。", u"プリンタの設定"},
    {Command::Print, u"現在のページを印刷します。", u"印刷"},
    {Command::PrintPreview, u"印刷したときの様子を表示します。", u"印刷プレビュー"},
    {Command::TextSizeMenu, u"文字のサイズを変更します。", u"文字のサイズ"},
    {Command::TextLargest, u"文字のサイズを最大にします。", u"文字サイズ最大"},
    {Command::TextLarge, u"文字のサイズを大にします。", u"文字サイズ大"},
    {Command::TextMedium, u"文字のサイズを中にします。", u"文字サイズ中"},
    {Command::TextSmall, u"文字のサイズを小にします。", u"文字サイズ小"},
    {Command::TextSmallest, u"文字のサイズを最小にします。", u"文字サイズ最小"},
    {Command::OpenSelectedText, u"選択中の文字列をURLとして開きます。", u"選択中の文字列を開く"},
    {Command::SearchSelectedText, u"選択中の文字列でWebを検索します。", u"選択中の文字列で検索"},
    {Command::OpenClipboardText, u"クリップボードの文字列をURLとして開きます。", u"クリップボードの文字列を開く"},
    {Command::AutoRefresh, u"現在のページを一定の間隔で自動的に更新します。", u"自動更新"},
    {Command::NewTab, u"新しいタブを作成します。", u"新規タブ"},
    {Command::CloseTab, u"現在開かれているタブを閉じます。", u"現在のタブを削除"},
    {Command::NextTab, u"次のタブへ移動します。", u"次のタブ"},
    {Command::PreviousTab, u"前のタブへ移動します。", u"前のタブ"},
    {Command::CloseThisTab, u"このタブを閉じます。", u"このタブを閉じる"},
    {Command::RefreshThisTab, u"このタブの内容を最新の内容に更新します。", u"このタブを更新"},
    {Command::CloseAllTabs, u"すべてのタブを閉じます。", u"全てのタブを閉じる"},
    {Command::CloseOtherTabs, u"指定のタブ以外のタブをすべて閉じます。", u"一つ以外のすべてのタブを閉じる"},
    {Command::CloseTabsToRight, u"現在のタブより右側のタブをすべて閉じます。", u"右側を閉じる"},
    {Command::RefreshAll, u"すべてのタブの内容を最新の内容に更新します。", u"全て更新"},
    {Command::StopAll, u"すべてのタブの更新を中止します。", u"全て中止"},
    {Command::MoveTabLeft, u"現在のタブを左へ移動します。", u"タブを左へ移動"},
    {Command::MoveTabRight, u"現在のタブを右へ移動します。", u"タブを右へ移動"},
    {Command::ClearRecentClosed, u"最近閉じたタブの一覧を消去します。", u"最近閉じたタブをクリア"},
    {Command::RestoreLastTabs, u"前回終了時に開いていたタブを開きます。", u"前回終了時の状態を復元"},
    {Command::AddForceCloseTitle, u"現在のページのタイトルを抑止リストに追加します。", u"タイトル抑止に追加"},
    {Command::AddForceCloseUrl, u"現在のページのURLを抑止リストに追加します。", u"URL抑止に追加"},
    {Command::AddStartupUrl, u"起動時に開くURLに追加します。", u"スタートアップURLに追加"},
    {Command::TabLock, u"新しいタブの作成によるタブ移動を抑制します。", u"タブロック"},
    {Command::ShiftLock, u"リンクをクリックしたときに常に新しいタブで開きます。", u"シフトロック"},
    {Command::BothLocks, u"タブロック・シフトロックを両方とも反転します。", u"タブロック・シフトロック両方"},
    {Command::InheritSettings, u"このタブの設定を、ここから開くタブに引き継ぎます。", u"設定を次タブに引き継ぐ"},
    {Command::ToggleImages, u"画像をダウンロードするかどうかを切り替えます。", u"画像のダウンロード"},
    {Command::ToggleVideos, u"ビデオを再生するかどうかを切り替えます。", u"ビデオの再生"},
    {Command::ToggleSounds, u"サウンドを再生するかどうかを切り替えます。", u"サウンドの再生"},
    {Command::ToggleScripts, u"スクリプトの実行を禁止します。", u"スクリプトの実行を禁止"},
    {Command::ToggleJava, u"Javaの実行を禁止します。", u"Javaの実行を禁止"},
    {Command::ToggleActiveXDownload, u"ActiveXコントロールのダウンロードを禁止します。", u"ActiveXのダウンロードを禁止"},
    {Command::ToggleActiveXRun, u"ActiveXコントロールの実行を禁止します。", u"ActiveXの実行を禁止"},
    {Command::ToggleSilent, u"ページからのダイアログを表示しないようにします。", u"ダイアログを表示しない"},
    {Command::MultimediaAllOn, u"画像・ビデオ・サウンドをすべてオンにします。", u"マルチメディアを全てオン"},
    {Command::MultimediaAllOff, u"画像・ビデオ・サウンドをすべてオフにします。", u"マルチメディアを全てオフ"},
    {Command::SecurityAllOn, u"セキュリティの制限をすべてオンにします。", u"セキュリティを全てオン"},
    {Command::SecurityAllOff, u"セキュリティの制限をすべてオフにします。", u"セキュリティを全てオフ"},
    {Command::AllowCookies, u"保存されるクッキーを許可します。", u"クッキーを許可"},
    {Command::BlockCookies, u"保存されるクッキーを禁止します。", u"クッキーを禁止"},
    {Command::AskCookies, u"クッキーを保存する前にダイアログで確認します。", u"クッキーを確認"},
    {Command::AllowSessionCookies, u"セッションごとのクッキーを許可します。", u"セッションクッキーを許可"},
    {Command::BlockSessionCookies, u"セッションごとのクッキーを禁止します。", u"セッションクッキーを禁止"},
    {Command::AskSessionCookies, u"セッションごとのクッキーをダイアログで確認します。", u"セッションクッキーを確認"},
    {Command::ExtractLinks, u"このページのリンクを抽出します。", u"リンクを抽出"},
    {Command::ExtractSelectedLinks, u"選択範囲内のリンクを抽出します。", u"選択範囲内のリンクを抽出"},
    {Command::ExtractImages, u"このページ内の画像を抽出します。", u"画像を抽出"},
    {Command::ExtractSelectedImages, u"選択範囲内の画像を抽出します。", u"選択範囲内の画像を抽出"},
    {Command::ExtractDetailed, u"条件を指定してリンクを抽出します。", u"詳細リンク抽出"},
    {Command::PreviewMode, u"お気に入り・リスト・ページを並べて表示します。", u"プレビューモード"},
    {Command::EditMode, u"お気に入りを整理するための表示にします。", u"編集モード"},
    {Command::SurfingMode, u"お気に入りとページを並べて表示します。", u"サーフィンモード"},
    {Command::NormalMode, u"ページだけを表示します。", u"通常モード"},
    {Command::FavoritesPanel, u"お気に入りの表示と非表示を切り替えます。", u"お気に入り"},
    {Command::HistoryPanel, u"履歴の表示と非表示を切り替えます。", u"履歴"},
    {Command::ToggleViewModeBar, u"ウインドウモードツールバーの表示と非表示を切り替えます。", u"ウインドウモードツールバー"},
    {Command::ToggleNavigationBar, u"ブラウザ操作ツールバーの表示と非表示を切り替えます。", u"ブラウザ操作ツールバー"},
    {Command::ToggleAddressBar, u"アドレスバーの表示と非表示を切り替えます。", u"アドレスバー"},
    {Command::ToggleSearchBar, u"検索バーの表示と非表示を切り替えます。", u"検索バー"},
    {Command::ToggleLinkBar, u"リンクバーの表示と非表示を切り替えます。", u"リンクバー"},
    {Command::ToggleProxyBar, u"プロキシバーの表示と非表示を切り替えます。", u"プロキシバー"},
    {Command::ToggleStatusBar, u"ステータスバーの表示と非表示を切り替えます。", u"ステータスバー"},
    {Command::FocusAddress, u"アドレスバーに移動します。", u"アドレスバーへ移動"},
    {Command::FocusSearch, u"検索バーに移動します。", u"検索バーへ移動"},
    {Command::NextPane, u"次のペインに移動します。", u"次のペイン"},
    {Command::PreviousPane, u"前のペインに移動します。", u"前のペイン"},
    {Command::CustomizeToolBar, u"ツールバーをカスタマイズします。", u"カスタマイズ"},
    {Command::RestoreFromTray, u"ウインドウを前面に表示します。", u"ウインドウを表示"},
    {Command::ListSmallIcons, u"リストを小さいアイコンで表示します。", u"小さいアイコン"},
    {Command::ListLargeIcons, u"リストを大きいアイコンで表示します。", u"大きいアイコン"},
    {Command::ListCompact, u"リストを一覧で表示します。", u"一覧"},
    {Command::ListDetails, u"リストを詳細で表示します。", u"詳細"},
    {Command::ListLineUp, u"リストのアイコンを等間隔に整列します。", u"等間隔に整列"},
    {Command::Options, u"Quillmereの設定の詳細を設定します。", u"プロパティを開く"},
    {Command::InternetOptions, u"ホームページの設定と、クッキーやキャッシュの削除を行います。", u"インターネットオプション"},
    {Command::WorkOffline, u"オフライン作業とオンライン作業を切り替えます。", u"オフライン作業"},
    {Command::Synchronize, u"オフラインの内容を同期します。", u"同期"},
    {Command::UseOwnTabs, u"お気に入りをQuillmereのタブで開きます。", u"Quillmereを使用"},
    {Command::UseDefaultBrowser, u"お気に入りを通常使うブラウザで開きます。", u"通常使うブラウザを使用"},
    {Command::UseExplorer, u"お気に入りをInternet Explorerで開きます。", u"Internet Explorerを使用"},
    {Command::UseNetscape, u"お気に入りをNetscape Navigatorで開きます。", u"Netscape Navigatorを使用"},
    {Command::CleanRegistry, u"Quillmereの設定情報をすべてレジストリから削除します。", u"レジストリクリーニング"},
    {Command::Associate, u".kbmファイルをQuillmereに関連付けます。", u"関連付け"},
    {Command::Unassociate, u".kbmファイルの関連付けを解除します。", u"関連付けの解除"},
    {Command::ForceQuit, u"何も保存せずに直ちに終了します。", u"強制終了"},
    {Command::About, u"バージョン情報を表示します。", u"バージョン情報"},
    {Command::Exit, u"Quillmereを終了します。", u"終了"},
    {Command::Help, u"ヘルプを表示します。", u"ヘルプ"},
};

// One sentence for a run of consecutive ids. Both ends belong to the run: RecentFileFirst to
// RecentFileLast is 57616 to 57619, four ids. There is no tip field, so ids covered only here have
// an empty tip.
struct RangePrompt {
    Command first;
    Command last;
    QStringView prompt;
};

// Some rows join neighbouring ranges, which works because their ids touch: the first runs from
// 10000 to 29999 over favourites, link bar buttons and link bar menus (24999 is followed by 25000,
// 25999 by 26000), and the third joins back and forward history from 31002 to 31021. Ids 31000 and
// 31001, which the program posts to itself, fall between the second and third rows and get no
// sentence. A new range of built entries needs a row here, or its prompt is empty.
constexpr RangePrompt kRangePrompts[] = {
    {Command::FavoriteFirst, Command::LinkBarMenuLast, u"このお気に入りを開きます。"},
    {Command::OpenTabFirst, Command::OpenTabLast, u"このタブに切り替えます。"},
    {Command::BackHistoryFirst, Command::ForwardHistoryLast, u"このページへ移動します。"},
    {Command::RecentClosedFirst, Command::RecentClosedLast, u"このタブを開き直します。"},
    {Command::RecentFileFirst, Command::RecentFileLast, u"このお気に入りファイルを開きます。"},
};
// clang-format on

CommandText TextsOf(Command command)
{
    // A linear scan from the top, comparing the command field of each row through the projection.
    // The table is not sorted by id (Search is 1147, NewFile 57600, ImportFavorites 32828), so a
    // binary search would miss rows.
    const auto found = std::ranges::find(kTexts, command, &CommandText::command);
    // The end iterator is no row and must not be dereferenced, so an id without a row gets a blank
    // CommandText. UnloadPage (32832) has none and yields two empty views; LinkBarPlaceholder
    // (32899) has one and yields "なし" twice. The result is a copy, but its views still point at
    // the literals.
    return found == std::end(kTexts) ? CommandText{} : *found;
}

}  // namespace

// Two lookups in a fixed order. For 30005 the loop stops at the second span (30000 to 30999) and
// returns its sentence; for Home (32819) no span fits and the row in kTexts answers. No id in
// kTexts lies inside a span, and a row added there would have its sentence hidden by the span's.
QString CommandPrompt(Command command)
{
    for (const auto& [first, last, prompt] : kRangePrompts) {
        // Scoped enums compare by their underlying qint32, so ids without an enumerator of their
        // own work too: 12345 is a valid Command value between FavoriteFirst and LinkBarMenuLast.
        if (command >= first && command <= last)
            return prompt.toString();
    }
    // Reached by ids in no span, Command::None included: 0 lies below them all, has no row, and
    // comes back as an empty string.
    return TextsOf(command).prompt.toString();
}

// Skips kRangePrompts, so an id such as 30005, which has a prompt, gives an empty tip. The name of
// a built menu entry has to come from elsewhere.
QString CommandTip(Command command)
{
    // toString() makes a QString with its own copy of the characters, so the caller may keep or
    // change it.
    return TextsOf(command).tip.toString();
}
