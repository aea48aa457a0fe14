#include "tests/support/document_fixture.h"
#include "tests/support/test_main.h"

using enum ItemType;

class LinkTreeTest : public QObject {
    Q_OBJECT

private slots:
    void InsertingMovingAndDeleting()
    {
        DocumentFixture f;
        LinkTreeEx& tree = f.doc->GetFavorites();
        const int before = tree.GetItemCount();
        const ItemId a = f.Add(kRootId, Folder, "A");
        const ItemId b = f.Add(kRootId, Link, "B");
        f.Add(f.Add(a, Folder, "C"), Link, "D");
        tree.InsertItem({Link, "first"}, kRootId, kInsertFirst);
        tree.InsertItem({Link, "between"}, kRootId, a);
        QCOMPARE(Outline(tree), "first A(C(D)) between B");

        tree.MoveItemDown(b);
        tree.MoveItemUp(b);
        tree.MoveItemUp(a);
        tree.MoveItemUp(a);
        f.Add(kRootId, Link, "last");
        QCOMPARE(Outline(tree), "A(C(D)) first B between last");

        QVERIFY(tree.DeleteItemChecked(a));
        QCOMPARE(Outline(tree), "first B between last");
        QCOMPARE(tree.GetItemCount(), before + 4);
        QVERIFY(!tree.DeleteItemChecked(kLinkBarFolderId) && !tree.DeleteItemChecked(kRootId));
        QCOMPARE(f.messages.texts, QStringList(2, "このアイテムを削除する事はできません。"));
    }

    void InsertionsThatWouldBreakTheTreeAreRefused()
    {
        DocumentFixture f;
        LinkTreeEx& tree = f.doc->GetFavorites();
        const ItemId folder = f.Add(kRootId, Folder, "F");
        const ItemId link = f.Add(folder, Link, "L");
        const int before = tree.GetItemCount();
        QVERIFY(!f.Add(link, Folder, "x") && !f.Add(kProxiesFolderId, Link, "x") && !f.Add(folder, Proxy, "x"));
        QVERIFY(!tree.InsertItem({Link, "after a stranger"}, kRootId, link));
        QVERIFY(!tree.InsertItem({Link, "id in use"}, kRootId, kInsertLast, link));
        QCOMPARE(tree.GetItemCount(), before);
    }

    void AFullTreeSaysSoAndReusesIds()
    {
        FakeMessages messages;
        LinkTree tree(messages);
        while (tree.InsertItem({Link, "x"}, kRootId, kInsertLast)) {
        }
        QCOMPARE(tree.GetItemCount(), 65280);
        QCOMPARE(messages.texts,
                 QStringList{"アイテム数が最大値に達しました。\nこれ以上アイテムを追加する事はできません。"});
        tree.DeleteItem(777);
        QCOMPARE(tree.AllocId(), 777u);
    }

    void SystemFoldersAreAddedOnceAndOverwriteNothing()
    {
        DocumentFixture f;
        LinkTreeEx& tree = f.doc->GetFavorites();
        QCOMPARE(tree.GetNext(kRootId), kSettingsRootId);
        QCOMPARE(tree.GetChildCount(kWebSearchFolderId), 23);
        QCOMPARE(Outline(tree, kProxiesFolderId), "IEの設定 直接接続");

        tree.DeleteItem(kWebSearchFolderId);
        tree.EnsureSystemItems();
        QCOMPARE(Outline(tree, kSettingsRootId), "リンクバー プロキシ(IEの設定 直接接続)");

        tree.DeleteItem(kLinkBarFolderId);
        tree.InsertItem({Link, "mine"}, kRootId, kInsertLast, kLinkBarFolderId);
        tree.EnsureSystemItems();
        QCOMPARE(Outline(tree), "mine");
    }

    void Sorting()
    {
        const struct {
            SortColumn column;
            GeneralOptions options;
            QString expected;
        } cases[] = {
            {SortColumn::None, General::FoldersFirst, "ア b 亜 A"},
            {SortColumn::Title, {}, "A b ア 亜"},
            {SortColumn::Title, General::FoldersFirst, "亜 A b ア"},
            {SortColumn::Comment, {}, "b 亜 A ア"},
            {SortColumn::Rank, {}, "亜 b A ア"},
            {SortColumn::Use, {}, "亜 ア A b"},
            {SortColumn::Use, General::LinksFirst, "ア A b 亜"},
        };
        for (const auto& [column, options, expected] : cases) {
            DocumentFixture f;
            LinkTreeEx& tree = f.doc->GetFavorites();
            const ItemId folder = f.Add(kRootId, Folder, "F");
            const auto add = [&](ItemType type, const QString& title, const QString& comment, int rank, int visits) {
                LinkItem item(type, title);
                item.SetComment(comment);
                item.SetRank(rank);
                while (visits--)
                    item.AddVisit();
                tree.InsertItem(item, folder, kInsertLast);
            };
            add(Link, "ア", "z", 0, 1);
            add(Link, "b", "", 3, 0);
            add(Folder, "亜", "m", 1, 2);
            add(Link, "A", "z", 0, 0);
            tree.SortRecursive(kRootId, column, options);
            QCOMPARE(Outline(tree, folder), expected);
        }
    }

    void TitlesEqualInSixteenBytesKeepTheirOrder()
    {
        DocumentFixture f;
        f.Add(kRootId, Link, "あいうえおかきくZ");
        f.Add(kRootId, Link, "あいうえおかきくA");
        f.doc->GetFavorites().SortChildren(kRootId, SortColumn::Title, {});
        QCOMPARE(Outline(f.doc->GetFavorites()), "あいうえおかきくZ あいうえおかきくA");
    }

    void MoveAndDropRules()
    {
        DocumentFixture f;
        const LinkTreeEx& tree = f.doc->GetFavorites();
        const ItemId folder = f.Add(kRootId, Folder, "F");
        const ItemId inner = f.Add(folder, Link, "inner");
        const ItemId button = f.Add(kLinkBarFolderId, Link, "button");
        const ItemId proxy = f.Add(kProxiesFolderId, Proxy, "proxy");
        const ItemId fixed = tree.GetChild(kProxiesFolderId);

        QVERIFY(tree.CanMove(inner, button) && tree.CanMove(button, folder) && tree.CanMove(proxy, fixed));
        const std::pair<ItemId, ItemId> refused[] = {{folder, inner},  {inner, folder}, {inner, kLinkBarFolderId},
                                                     {inner, kRootId}, {proxy, folder}, {fixed, proxy}};
        for (const auto& [moved, target] : refused)
            QVERIFY(!tree.CanMove(moved, target));
        QVERIFY(tree.CanDrop(fixed, Link) && tree.CanDrop(inner, LinkGroup));
        QVERIFY(!tree.CanDrop(kProxiesFolderId, Folder) && !tree.CanDrop(kSettingsRootId, Link));
    }

    void SheetsCreateAndEdit()
    {
        DocumentFixture f;
        LinkTreeEx& tree = f.doc->GetFavorites();
        const ItemId proxy = tree.NewItem(kProxiesFolderId, Link);
        QCOMPARE(tree.GetTitle(proxy) + tree.Find(proxy)->GetComment(), "新規プロキシ;;;;;;UseSameProxy;");
        QVERIFY(!tree.NewItem(kSettingsRootId, Link) && !tree.EditProperties(kLinkBarFolderId));
        QCOMPARE(f.sheets.shown.size(), 1);

        f.sheets.edit = [](LinkItem& item) {
            item.SetTitle("applied, then cancelled");
            return false;
        };
        QVERIFY(!tree.NewItem(kRootId, Folder) && tree.EditProperties(proxy));
        QCOMPARE(Outline(tree), "");
        QCOMPARE(tree.GetTitle(proxy), "applied, then cancelled");
    }

    void ProxyDefinitions()
    {
        const struct {
            QString definition, exceptions, list, bypass;
        } cases[] = {
            {";;;;;;UseSameProxy;", "", ":", ""},
            {"http=h:1;https=s:2;ftp=:;gopher=:;socks=:;Local;UseSameProxy;", "a;b", "h:1", "a;b;<local>"},
            {"https=s:2;http=h:;", "a", "http=h:;https=s:2;ftp=:;gopher=:;socks=:", "a;"},
            {"http=h:1", "", "http=h:1;https=:;ftp=:;gopher=:;socks=:", ""},
        };
        for (const auto& [definition, exceptions, list, bypass] : cases) {
            LinkItem entry(Proxy, "p", exceptions);
            entry.SetComment(definition);
            QCOMPARE(entry.GetProxyList(), list);
            QCOMPARE(entry.GetProxyBypass(), bypass);
        }
    }
};

QUILLMERE_TEST_MAIN(LinkTreeTest)
#include "link_tree_test.moc"
