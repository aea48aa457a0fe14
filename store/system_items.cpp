// The system folders of the favorites and what they hold at first.
#include "store/link_tree.h"

#include <algorithm>

namespace {

// "&i=00&i=01" and so on.
QString NumberedPairs(const QString& key, int first, int last)
{
    QString pairs;
    for (int n = first; n <= last; ++n)
        pairs += QStringLiteral("&%1=%2").arg(key).arg(n, 2, 10, QChar('0'));
    return pairs;
}

struct EngineGroup {
    QString title;  // empty for those that lie directly in the web-search folder
    QList<PageLink> engines;
};

// The search bar appends the encoded text to these addresses.
QList<EngineGroup> DefaultSearchEngines()
{
    // clang-format off
    const PageLink google{"Google(日本語)", "http://www.google.co.jp/search?hl=ja&lr=lang_ja&q="};
    const PageLink yahoo{"Yahoo! JAPAN", "http://search.yahoo.co.jp/bin/search?p="};
    const PageLink infoseek{"infoseek", "http://www.infoseek.co.jp/Titles?col=JW&lk=noframes&qp=0&nh=10&svx=100600&qt="};
    const PageLink goo{"goo", "http://search.goo.ne.jp/search/search.jsp?SM=MC&DC=10&IM=1&MT="};
    const PageLink freshEye{"フレッシュアイ", "http://search.fresheye.com/?term=monthly&kw="};
    const QString hmvTracks = "http://www.hmv.co.jp/search/title.asp?category=TRACK+LISTS&keyword=";
    return {
        {{}, {
            google,
            {"Google(画像)", "http://www.google.co.jp/images?q="},
            {"Google(すべて)", "http://www.google.co.jp/search?hl=ja&q="},
            {"英辞郎（英和）", "http://eow.alc.co.jp/db/owa/eijiro_red2?type_in=ej&word_in="},
            {"英辞郎（和英）", "http://eow.alc.co.jp/db/owa/eijiro_red2?type_in=je&word_in="},
            {"goo[国語辞典]（大辞林）", "http://dictionary.goo.ne.jp/cgi-bin/dict_search.cgi?sw=2&MT="},
            {"マピオン地図(住所)", "http://www.mapion.co.jp/c/f?p=1&uc=7&mx=999&vp=20&grp=all&oi=admi3code&ob=1&find="},
            {"マピオン地図（施設）", "http://www.mapion.co.jp/c/f?p=1&uc=12&mx=999&vp=20&grp=all&ob=1&oi=1&admi2=&find="},
            {"MSDNライブラリ（英語）", "http://search.microsoft.com/us/dev/default.asp?boolean=ALL&nq=NEW&so=RECCNT&p=1&ig=01"
                + NumberedPairs("i", 0, 51) + "&qu="},
            {"MSDNライブラリ（日本語）", "http://search.microsoft.com/default.asp?boolean=ALL&nq=NEW&so=RECCNT"
                + NumberedPairs("ig", 1, 12) + NumberedPairs("i", 0, 11) + "&siteid=japan&qu="},
            {"TSUTAYA online（タイトル）", "http://www.tsutaya.co.jp/search_q/all/index.zhtml?RBT_SELECT=1&BTN_SEARCH=検索&TXT_SEARCH="},
            {"HMV (CD)", hmvTracks},
            {"HMV (Title)", hmvTracks},
            {"HMV(Keyword)", "http://www.hmv.co.jp/search/title.asp?category=KEYWORDS&keyword="},
            yahoo,
            {"Yahoo! ファイナンス(株価）", "http://finance.yahoo.co.jp/q?d=v1&s="},
            {"時事ストックナビ（株式）", "http://www.jiji.com/cgi-bin/kobetsu.cgi?CODE_TEXT="},
            infoseek,
            goo,
            freshEye,
        }},
        {"■検索エンジン", {
            google,
            yahoo,
            infoseek,
            goo,
            {"BIGLOBE（日本語）", "http://cgi.search.biglobe.ne.jp/cgi-bin/search2-b?lr=lang_ja&q="},
            {"Excite", "http://www.excite.co.jp/search.gw?target=combined&c=web&lk=excite_jp&lang=jp&search="},
            {"LYCOS Japan", "http://search.lycos.com/cgi-bin/pursuit?cat=jp&encoding=shift-jis&query="},
            {"search.nifty.com", "http://search.nifty.com/search.cgi?version=4&lang=ja&number=100&sort=count&key="},
            freshEye,
        }},
        {"■ＩＴ関連記事", {
            {"impress記事検索", "http://www.watch.impress.co.jp/cgi-bin/namazu.cgi?whence=0&max=30&sort=score&query="},
            {"All About Japan 検索", "http://allabout.co.jp/sitesearch.htm?start=1&count=10&log=1&current=http%3A%2F%2Fallabout.co.jp%2F&rg=fl&qs="},
            {"ASCII24 - Smart Search", "http://ascii.jp/search/?idxname=all&max=20&x=34&y=8&query="},
        }},
        {"■オークション", {
            {"Yahoo!オークション", "http://auctions.yahoo.co.jp/search/auc?alocale=0jp&acc=jp&p="},
            {"LYCOSオークション", "http://www.lycos.com/dap/sv/list1?keyword="},
            {"オ－クション・エキサイト", "http://www.excite.co.jp/search_results?s="},
            {"インフォシークオークション", "http://www.infoseek.co.jp/dap/sv/list1?keyword="},
        }},
    };
    // clang-format on
}

}  // namespace

void LinkTree::EnsureSystemItems()
{
    InsertItemWithId({ItemType::SettingsRoot, "各種設定"}, kSettingsRootId, kRootId);

    // False when there is such a folder already, or when another item holds its id.
    const auto addFolder = [this](ItemType type, const QString& title, ItemId id) {
        const auto hasType = [&](ItemId child) { return GetType(child) == type; };
        return std::ranges::none_of(GetChildren(kSettingsRootId), hasType) &&
               InsertItem({type, title}, kSettingsRootId, kInsertLast, id);
    };

    if (!GetChild(kSettingsRootId) && addFolder(ItemType::WebSearchFolder, "Web検索", kWebSearchFolderId)) {
        for (const auto& [title, engines] : DefaultSearchEngines()) {
            const ItemId parent = title.isEmpty()
                                      ? kWebSearchFolderId
                                      : InsertItem({ItemType::Folder, title}, kWebSearchFolderId, kInsertLast);
            InsertLinks(parent, kInsertLast, engines);
        }
    }
    addFolder(ItemType::LinkBarFolder, "リンクバー", kLinkBarFolderId);
    if (addFolder(ItemType::ProxiesFolder, "プロキシ", kProxiesFolderId))
        InsertLinks(kProxiesFolderId, kInsertLast, {{"IEの設定", "IE"}, {"直接接続", {}}}, ItemType::FixedProxy);
}
