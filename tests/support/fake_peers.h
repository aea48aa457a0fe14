// Stand-ins for the user and for what lies above the store. They record what they are asked and answer as told.
#pragma once

#include "base/message_boxes.h"
#include "store/document_peers.h"
#include "store/link_tree_ex.h"

#include <QMimeData>
#include <QStringList>

#include <functional>

struct FakeMessages : MessageBoxes {
    Answer Show(const Message& message) override
    {
        texts << message.text;
        last = message;
        return message.buttons == MessageButtons::Ok || answers.isEmpty() ? Answer::Ok : answers.takeFirst();
    }
    void SetBusy(bool) override {}

    QList<Answer> answers;  // for the questions to come
    QStringList texts;
    Message last;
};

struct FakeSheets : ItemSheets {
    bool Run(ItemSheetKind kind, const QString& caption, LinkItem& item, const LinkTreeSnapshot&) override
    {
        shown.append({kind, caption});
        return edit ? edit(item) : true;
    }

    std::function<bool(LinkItem&)> edit;  // what the user does; answers whether the sheet ends with OK
    QList<std::pair<ItemSheetKind, QString>> shown;
};

struct FakeClipboard : ItemClipboard {
    void SetData(std::unique_ptr<QMimeData> newData) override { data = std::move(newData); }
    const QMimeData* GetData() const override { return data.get(); }

    std::unique_ptr<QMimeData> data;
};

struct FakeDialogs : DocumentDialogs {
    std::optional<QString> AskSavePath(const QString&) override { return savePath; }
    std::optional<QString> AskFolder(const QString&, const QString&) override { return folder; }
    std::optional<ExportChoice> AskExport() override { return exportChoice; }
    bool RunUrlList() override { return urlListAccepted; }
    void RunOptions() override {}

    std::optional<QString> savePath;
    std::optional<QString> folder;
    std::optional<ExportChoice> exportChoice;
    bool urlListAccepted = false;
};

struct FakeBrowsers : OutsideBrowsers {
    bool ShellOpenUrl(const QString& url) override { return Record("shell", url); }
    bool ShellOpenUrlShown(const QString& url) override { return Record("shell-shown", url); }
    bool OpenInExplorer(const QString& url) override { return Record("explorer", url); }
    bool OpenInExplorerDde(const QString& url) override { return Record("explorer-dde", url); }
    bool OpenInNetscape(const QString& url) override { return Record("netscape", url); }
    bool OpenInNetscapeDde(const QString& url) override { return Record("netscape-dde", url); }

    bool Record(const QString& way, const QString& url)
    {
        calls << way + ' ' + url;
        return true;
    }

    QStringList calls;
};

struct FakeTabHost : TabHost {
    bool OpenItem(const LinkTreeItem& item, OpenRequest request) override
    {
        opened.append({item.GetURL(), request});
        return !full;
    }
    void PostFocusToPage() override {}
    void UnloadActivePage() override {}
    void ApplyTabBarSettings() override {}

    QList<std::pair<QString, OpenRequest>> opened;
    bool full = false;
};
