// A real document on real files in a temporary folder, with stand-ins for the user.
#pragma once

#include "base/ini_profile.h"
#include "platform/registry.h"
#include "store/document.h"
#include "store/internet_settings.h"
#include "tests/support/fake_peers.h"

#include <QTemporaryDir>

struct DocumentFixture {
    DocumentFixture() { Restart(); }

    // Ends the document, which saves its settings and history, and starts a new one on the same files.
    void Restart()
    {
        doc.reset();
        doc = std::make_unique<CQuilDoc>(
            CQuilDoc::Services{profile, registry, internet, messages, sheets, clipboard, browsers}, SystemLook{},
            folder.path());
        doc->AttachDialogs(&dialogs);
    }

    // Appends an item to the favorites.
    ItemId Add(ItemId parent, ItemType type, const QString& title, const QString& url = {})
    {
        return doc->GetFavorites().InsertItem(LinkItem(type, title, url), parent, kInsertLast);
    }

    // Appends so many items in no order of title: links alone, or with `spread` folders of a hundred.
    void AddMany(ItemId top, int count, bool spread)
    {
        ItemId parent = top;
        for (int n = 0; n < count; ++n) {
            const QString name = QString::number(quint32(n) * 2654435761u);
            if (spread && n % 100 == 0)
                parent = Add(top, ItemType::Folder, name);
            else
                Add(parent, ItemType::Link, name + " のページ", "https://example.com/" + name);
        }
    }

    QTemporaryDir folder;
    IniProfile profile{folder.filePath("quillmere.ini")};
    platform::Registry registry;
    CInternetSettings internet{registry};
    FakeMessages messages;
    FakeSheets sheets;
    FakeClipboard clipboard;
    FakeDialogs dialogs;
    FakeBrowsers browsers;
    std::unique_ptr<CQuilDoc> doc;
};

// The titles below an item, such as "A B(C D) E".
inline QString Outline(const LinkTreeSnapshot& tree, ItemId parent = kRootId)
{
    QStringList titles;
    for (const ItemId id : tree.GetChildren(parent))
        titles << tree.GetTitle(id) + (tree.GetChild(id) ? '(' + Outline(tree, id) + ')' : QString());
    return titles.join(' ');
}
