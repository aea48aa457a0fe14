// Which pages a search opens.
#pragma once

#include "store/document_peers.h"
#include "store/link_tree.h"

struct SearchPage {
    LinkTreeItem item;  // a copy of the engine's record, with the text appended to its address
    OpenRequest request;
};

// An engine with children is a group: each of its links gets a tab, whatever `newTab` says.
std::vector<SearchPage> SearchPages(const LinkTreeSnapshot& favorites, ItemId engine, const QString& text, bool newTab);
