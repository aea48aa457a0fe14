// A tab host in a window, with the real engine and a page server.
#pragma once

#include "base/command_route.h"
#include "browser/engine/html_occ_manager.h"
#include "browser/html_form_view.h"
#include "tests/support/document_fixture.h"
#include "tests/support/page_server.h"
#include "tests/support/wait_until.h"

#include <source_location>

struct TabHostFixture : DocumentFixture {
    TabHostFixture()
    {
        QObject::connect(&tabs, &CBrowserTabCtrl::CommandPosted, &route, [this](Command command) {
            posted << command;
            route.Post(command);
        });
        host.resize(800, 500);
        host.show();
        doc->AttachTabHost(&host);
    }
    ~TabHostFixture() { doc->AttachTabHost(nullptr); }

    // Serves a page with this title at "/<title>".
    QString Page(const QString& title, const QString& body = {})
    {
        return server.Serve('/' + title, "<title>" + title + "</title><p>Text</p>" + body);
    }

    // A link that covers the page, for ClickPage.
    static QString Link(const QString& url, const QString& attributes = {})
    {
        return "<a style='position:fixed;inset:0' href='" + url + "' " + attributes + ">link</a>";
    }

    // The labels, the selected one in brackets, such as "A [B] C".
    QString Labels() const
    {
        QStringList labels;
        for (int i = 0; i < tabs.GetTabCount(); ++i) {
            const QString& text = tabs.Strip().GetItem(i).text;
            labels << (i == tabs.GetSelectedIndex() ? '[' + text + ']' : text);
        }
        return labels.join(' ');
    }

    static void Await(const std::function<bool()>& condition,
                      std::source_location caller = std::source_location::current())
    {
        if (!WaitUntil(condition))
            qFatal("Waited in vain at %s:%u", caller.file_name(), caller.line());
    }

    // Opens the address in a new tab and waits until it has loaded.
    CQuilHtmlView& Load(const QString& url)
    {
        CQuilHtmlView& view = *tabs.GetHtmlView(host.OpenInNewTab(url));
        Await([&] { return !view.GetBusy(); });
        return view;
    }

    // One tab for each letter.
    void LoadTabs(const QString& letters)
    {
        for (const QChar letter : letters)
            Load(Page(letter));
    }

    QVariant Evaluate(const QString& script) const
    {
        std::optional<QVariant> result;
        Active().Evaluate(script, [&](const QVariant& value) { result = value; });
        Await([&] { return result.has_value(); });
        return *result;
    }

    // Answers the middle of the page once that takes the mouse, which it does not before its first text is drawn.
    QPoint PointAtPage() const
    {
        Await([this] { return Evaluate("performance.getEntriesByName('first-contentful-paint').length").toBool(); });
        return tabs.GetViewRect().center();
    }

    void ClickPage() const { QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, PointAtPage()); }

    CQuilHtmlView& Active() const { return *host.GetActiveHtmlView(); }
    QPoint TabCenter(int index) const { return tabs.Strip().GetItemRect(index).center(); }

    CPropertyStore& settings = doc->Settings();
    PageServer server;
    CHtmlOccManager engine{registry, internet};
    CHtmlFormView host{engine, *doc};
    CBrowserTabCtrl& tabs = host.GetTabCtrl();
    CommandRoute route{host.Commands()};
    QList<Command> posted;
};
