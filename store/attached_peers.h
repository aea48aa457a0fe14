// Stand-ins for the window's dialogs, tabs and favorites tree view, which come after the document and go before it.
// Each passes every call on to the part that is attached, and while none is, does what its absence means: no dialog
// is shown, which counts as cancelled, no link is opened, nothing else is done to tabs, and there is no current item.
#pragma once

#include "store/document_peers.h"

class AttachedDialogs final : public DocumentDialogs {
public:
    // Null takes the dialogs back.
    void Attach(DocumentDialogs* dialogs) { m_dialogs = dialogs; }

    std::optional<QString> AskSavePath(const QString& proposal) override
    {
        return m_dialogs ? m_dialogs->AskSavePath(proposal) : std::nullopt;
    }
    std::optional<QString> AskFolder(const QString& caption, const QString& start) override
    {
        return m_dialogs ? m_dialogs->AskFolder(caption, start) : std::nullopt;
    }
    std::optional<ExportChoice> AskExport() override { return m_dialogs ? m_dialogs->AskExport() : std::nullopt; }
    bool RunUrlList() override { return m_dialogs && m_dialogs->RunUrlList(); }
    void RunOptions() override
    {
        if (m_dialogs)
            m_dialogs->RunOptions();
    }

private:
    DocumentDialogs* m_dialogs = nullptr;
};

class AttachedTabs final : public TabHost {
public:
    // Null takes the tabs back.
    void Attach(TabHost* tabs) { m_tabs = tabs; }
    TabHost* Get() const { return m_tabs; }

    // Without tabs a link opens nowhere, and must not count as opened.
    bool OpenItem(const LinkTreeItem& item, OpenRequest request) override
    {
        return m_tabs && m_tabs->OpenItem(item, request);
    }
    void PostFocusToPage() override
    {
        if (m_tabs)
            m_tabs->PostFocusToPage();
    }
    void UnloadActivePage() override
    {
        if (m_tabs)
            m_tabs->UnloadActivePage();
    }
    void ApplyTabBarSettings() override
    {
        if (m_tabs)
            m_tabs->ApplyTabBarSettings();
    }

private:
    TabHost* m_tabs = nullptr;
};

class AttachedItemView final : public CurrentItemView {
public:
    // Null takes the view back.
    void Attach(CurrentItemView* view) { m_view = view; }

    ItemId GetCurrentItem() const override { return m_view ? m_view->GetCurrentItem() : kNoItem; }
    void SetCurrentItem(ItemId id) override
    {
        if (m_view)
            m_view->SetCurrentItem(id);
    }
    void SaveExpandState() override
    {
        if (m_view)
            m_view->SaveExpandState();
    }

private:
    CurrentItemView* m_view = nullptr;
};
