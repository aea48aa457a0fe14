/*
 * Maps each StringId to a fixed text for the user in a single switch and keeps no state. Several
 * texts carry %1 or %2, and Text() hands these back unfilled, so the values have to be put in
 * afterwards, in Qt with QString::arg.
 */
#include "res/string_table.h"

// With no default label, compilers that check enum switches can warn when a StringId has no case;
// a default would silence that. A value that matches no case ends as an empty QString.
// QStringLiteral lays out the characters at compile time, so a call allocates no memory for them.
QString Text(StringId id)
{
    using enum StringId;
    // clang-format off
    switch (id) {
    // Other texts spell the program's name out themselves, FileFilter and ForeignFile among them,
    // as do the command and main menu tables, so changing it here alone is not enough.
    case AppTitle: return QStringLiteral("Quillmere");
    case Untitled: return QStringLiteral("MyLinks");
    case Ready: return QStringLiteral("レディ");
    // This has the form of a Qt file dialog filter, where the pattern in the last parentheses
    // selects the files. The words before it can be reworded, the pattern cannot.
    case FileFilter: return QStringLiteral("Quillmere BookMark ﾌｧｲﾙ (*.kbm)");
    case SocketsFailed: return QStringLiteral("Windows ｿｹｯﾄの初期化に失敗しました。");
    case OleFailed: return QStringLiteral("OLE の初期化に失敗しました。 OLE ﾗｲﾌﾞﾗﾘのﾊﾞｰｼﾞｮﾝが正しいことを確認してください。");
    case OpenDocumentFailed: return QStringLiteral("ﾄﾞｷｭﾒﾝﾄを開くことに失敗しました。");
    case SaveDocumentFailed: return QStringLiteral("ﾄﾞｷｭﾒﾝﾄの保存に失敗しました。");
    case SaveSettingsFailed: return QStringLiteral("設定の保存に失敗しました。");
    case InvalidFileName: return QStringLiteral("無効なﾌｧｲﾙ名です。");
    // Here %1 is the name the old file is kept under; in HistoryLeftAlone it is the unread file
    // itself, and that text also says this session's history will not be saved.
    case HistoryKeptAside: return QStringLiteral("履歴ファイルを読み込めませんでした。\n元のファイルは %1 として残し、新しい履歴を始めます。");
    case HistoryLeftAlone: return QStringLiteral("履歴ファイルを読み込めませんでした。\n%1 はそのまま残し、今回の履歴は保存しません。");
    case SettingsKeptAside: return QStringLiteral("設定ファイルを読み込めませんでした。\n元のファイルは %1 として残し、設定を初期値に戻します。");
    // Here and in SettingsLeftAlone, %1 is the settings file itself, not a new name as in
    // SettingsKeptAside. Both texts tell the user that changes will not be saved, so they fit only
    // when saving is off.
    case SettingsNotKeptAside: return QStringLiteral("設定ファイル %1 を読み込めず、別の名前で残すこともできませんでした。\nファイルはそのまま残し、今回は初期設定で始めます。変更した設定は保存されません。");
    case SettingsLeftAlone: return QStringLiteral("設定ファイル %1 を開けませんでした。\nファイルはそのまま残し、今回は初期設定で始めます。変更した設定は保存されません。");
    // %1 is the settings file and %2 the name the original is kept under. Filling both in one
    // arg(a, b) call keeps a "%1" inside the first name from being taken for a marker.
    case SettingsPartlyRead: return QStringLiteral("設定ファイル %1 の一部を読み込めませんでした。\n読み込めた設定で続け、元のファイルは %2 として残します。");
    case EnterInteger: return QStringLiteral("整数を入力してください。");
    case EnterPositiveInteger: return QStringLiteral("正の整数を入力してください。");
    // %1 is the lower bound and %2 the upper: with 1 and 10 it asks for an integer from 1 to 10.
    case EnterIntegerInRange: return QStringLiteral("%1 から %2 までの整数を入力してください。");
    case OptionsTitle: return QStringLiteral("プロパティ");
    // The letter in parentheses has no '&', so the label by itself makes no mnemonic; the same
    // holds for the search and proxy labels.
    case AddressBandLabel: return QStringLiteral("アドレス(D)");
    case LinkBandLabel: return QStringLiteral("リンク");
    case SearchBandLabel: return QStringLiteral("検索(S)");
    case ProxyBandLabel: return QStringLiteral("プロキシ(P)");
    case ViewModeBarName: return QStringLiteral("スタイルバー");
    case NavigationBarName: return QStringLiteral("ブラウザ操作バー");
    case AddressBarName: return QStringLiteral("アドレスバー");
    case SearchBarName: return QStringLiteral("検索バー");
    case LinkBarName: return QStringLiteral("リンクバー");
    case ProxyBarName: return QStringLiteral("プロキシバー");
    case TitleColumn: return QStringLiteral("タイトル");
    case CommentColumn: return QStringLiteral("コメント");
    case UrlColumn: return QStringLiteral("URL");
    case RankColumn: return QStringLiteral("ランク");
    case UseColumn: return QStringLiteral("頻度");
    case SelectAnItem: return QStringLiteral("アイテムを選択してください。");
    case OnlyOneItem: return QStringLiteral("同時に２つ以上のアイテムは変更できません。");
    case CannotOpenLink: return QStringLiteral("リンクを開けませんでした。");
    case CannotSynchronize: return QStringLiteral("このシステムでは同期できません。");
    case CannotRunFile: return QStringLiteral("ファイルを実行できませんでした。");
    case CannotDeleteItem: return QStringLiteral("このアイテムを削除する事はできません。");
    case NoBrowserPages: return QStringLiteral("ブラウザ情報の取得に失敗しました。\nブラウザが起動されていないか、ビジー状態の可能性があります。");
    case ForeignFile: return QStringLiteral("ファイルを読み込めません。\nこのファイル形式はQuillmereでは読み込むことができません。");
    case TooManyItems: return QStringLiteral("アイテム数が最大値に達しました。\nこれ以上アイテムを追加する事はできません。");
    case CannotOpenTemplate: return QStringLiteral("テンプレートファイルを開くことができませんでした。");
    case WriteError: return QStringLiteral("ファイル書き込み中にエラーが発生しました。");
    case TemplateSyntax: return QStringLiteral("テンプレートの文法が間違っています。\n%1が見つかりません。");
    case AskSaveNewFavorites: return QStringLiteral("新しいお気に入りが作成されました。\n保存しますか？");
    case DdeFailed: return QStringLiteral("DDEの初期化に失敗しました。");
    case NoProgramPath: return QStringLiteral("テンプレートのパスが取得できませんでした。");
    case SelectATemplate: return QStringLiteral("テンプレートを選択してください。");
    // The limit of 30 is written into the text, not filled in, so the check that leads to this
    // question must use the same number.
    case AskOpenManyLinks: return QStringLiteral("３０以上のリンクが同時に開かれますが、よろしいですか？");
    case TooManyTabs: return QStringLiteral("これ以上タブを開くことはできません。");
    case Favorites: return QStringLiteral("お気に入り");
    case History: return QStringLiteral("履歴");
    case ExtractedLinks: return QStringLiteral("リンク抽出");
    case HtmlDone: return QStringLiteral("リンク集を作成しました。");
    case HtmlFailed: return QStringLiteral("リンク集の作成に失敗しました。");
    case Offline: return QStringLiteral("オフライン作業");
    case TreePage: return QStringLiteral("ツリー");
    case ListPage: return QStringLiteral("リスト");
    case ToolsPage: return QStringLiteral("ツール");
    case AskDelete: return QStringLiteral("削除してもよろしいですか？");
    case AskImport: return QStringLiteral("選択されたフォルダにIEのお気に入りをインポートします。\nよろしいですか？");
    case NoFavoritesFolder: return QStringLiteral("お気に入りフォルダが見つかりません。\nインポートに失敗しました。");
    case AskConvert: return QStringLiteral("今開こうとしているお気に入りデータは過去のバージョンのものです。\n新しいバージョンへと変換してもよろしいですか？");
    case CannotImportHere: return QStringLiteral("このフォルダにはインポートできません。");
    case ChooseExportFolder: return QStringLiteral("エクスポート先を指定してください。");
    case ExportDone: return QStringLiteral("エクスポート完了しました。");
    case ExportFailed: return QStringLiteral("エクスポートに失敗しました。");
    case Importing: return QStringLiteral("インポート中... %1");
    case ImportDone: return QStringLiteral("インポート終了");
    case NoCommand: return QStringLiteral("なし（デフォルト動作）");
    case OtherCommand: return QStringLiteral("その他のコマンドを選択...");
    case NewItemTitle: return QStringLiteral("新規リンク集");
    case AddLinkCaption: return QStringLiteral("新規リンクの追加");
    case EditLinkCaption: return QStringLiteral("リンク内容の変更");
    case AddFolderCaption: return QStringLiteral("新規フォルダの追加");
    case EditFolderCaption: return QStringLiteral("フォルダのプロパティの変更");
    case NewProxyTitle: return QStringLiteral("新規プロキシ");
    // The same words as the tip of Command::ClearRecentClosed, with a mnemonic added for use in a
    // menu.
    case ClearRecentClosed: return QStringLiteral("最近閉じたタブをクリア(&C)");
    case RecentClosed: return QStringLiteral("最近閉じたタブ");
    }
    // clang-format on
    return {};
}
