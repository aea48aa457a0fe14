// The favorites tree and a list side by side, on a document that holds "F(a G(b)) H(c) x y".
#pragma once

#include "panel/item_image_list.h"
#include "panel/views/favorite_tree_view.h"
#include "panel/views/item_list_view.h"
#include "tests/support/document_fixture.h"
#include "tests/support/widgets/item_view_driver.h"

#include <QHBoxLayout>

struct ViewsFixture : DocumentFixture {
    ViewsFixture()
    {
        doc->AttachTabHost(&tabs);
        doc->Settings().general = {};
        doc->Settings().sortType = -1;
        store.SetItem(kRootId, {ItemType::Root, "root"});
        const ItemId f = Add(kRootId, ItemType::Folder, "F");
        AddLink(f, "a");
        AddLink(Add(f, ItemType::Folder, "G"), "b");
        AddLink(Add(kRootId, ItemType::Folder, "H"), "c");
        AddLink(kRootId, "x");
        AddLink(kRootId, "y");

        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(&treeView);
        layout->addWidget(&listView, 2);
        treeView.setMinimumWidth(200);
        window.resize(900, 500);
        window.show();
    }

    ItemId AddLink(ItemId parent, const QString& title)
    {
        return Add(parent, ItemType::Link, title, "http://" + title);
    }

    ItemId Id(const QString& title) const
    {
        ItemId found = kNoItem;
        for (const ItemId top : {kSettingsRootId, kRootId})
            store.ForEachInSubtree(
                top, [&](ItemId id, const LinkItem& item, int) { found = item.GetTitle() == title ? id : found; });
        return found;
    }

    // What has been opened since the last call, such as "http://a +http://b": a plus stands for a new tab.
    QString TakeOpened()
    {
        QStringList pages;
        for (const auto& [url, request] : std::exchange(tabs.opened, {}))
            pages << (request.newTab ? '+' + url : url);
        return pages.join(' ');
    }

    FakeTabHost tabs;
    LinkTreeEx& store = doc->GetFavorites();
    CItemImageList icons;
    QWidget window;
    CFavoriteTreeView treeView{*doc, icons};
    CQuilListView listView{*doc, icons};
    ItemViewDriver tree{treeView};
    ItemViewDriver list{listView};
};
