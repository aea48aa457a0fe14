#include "readers.h"

#include "app/integration/rules/browser_remote.h"
#include "base/code_page.h"
#include "browser/engine/network/relay_request.h"
#include "kit/band_state.h"
#include "kit/tool_bar_state.h"
#include "panel/html/html_template_writer.h"
#include "store/archive.h"
#include "store/favorites_importer.h"
#include "tests/support/document_fixture.h"
#include "tests/support/test_files.h"

namespace {

void Require(bool holds, const char* what)
{
    if (!holds)
        qFatal("%s", what);
}

// One document for all inputs, since making one costs more than most readings.
DocumentFixture& Fixture()
{
    static DocumentFixture fixture;
    fixture.messages.texts.clear();
    return fixture;
}

QString InputFile(const char* name, const QByteArray& input)
{
    return PutFile(Fixture().folder.filePath(name), input);
}

void RequireReadableAgain(const LinkTree& tree)
{
    ArchiveWriter writer;
    tree.Serialize(writer);
    ArchiveReader reader(writer.Bytes());
    LinkTree copy(Fixture().messages);
    Require(copy.Serialize(reader) && copy.GetItemCount() == tree.GetItemCount(), "a saved tree does not load");
}

void ReadBookmarks(const QByteArray& input)
{
    DocumentFixture& f = Fixture();
    f.messages.answers = {Answer::Yes};
    f.doc->OnOpenDocument(InputFile("input.kbm", input));
    RequireReadableAgain(f.doc->GetFavorites());
}

void ReadHistory(const QByteArray& input)
{
    CQuilDoc& doc = *Fixture().doc;
    InputFile("history.dat", input);
    doc.LoadHistory();
    doc.AddToHistory("title", "http://a/");
    RequireReadableAgain(doc.GetHistory());
}

void ReadItemText(const QByteArray& input)
{
    LinkTreeEx& tree = Fixture().doc->GetLinkExtractTree();
    for (const QString& format : {kItemFormat, kItemUtf8Format}) {
        QMimeData data;
        data.setData(format, input);
        tree.Reset();
        tree.InsertItemsFromText(data, kRootId, kInsertLast);
        RequireReadableAgain(tree);
    }
}

void ReadDroppedLinks(const QByteArray& input)
{
    for (const char* format : {"UniformResourceLocator", "Netscape Bookmark", "text/uri-list"}) {
        QMimeData data;
        data.setData(format, input);
        data.setData("FileGroupDescriptor", input);
        GetOutsideLinks(data);
    }
}

void ReadIni(const QByteArray& input)
{
    IniProfile profile(InputFile("input.ini", input));
    CPropertyStore settings;
    settings.Load(profile, {});
    settings.GetRecentClosedTitle(0);
    settings.Save(profile);

    IniText text(cp932::DecodeFile(input));
    text.Set("Property", "OpenFile", "value");
    Require(IniText(text.ToString()).Get("Property", "OpenFile") == "value", "a written value is not read back");
}

void ReadShortcut(const QByteArray& input)
{
    CFavoritesImporter::ReadShortcut(InputFile("input.url", input));
}

void ReadAndFillTemplate(const QByteArray& input)
{
    TemplateName(input);
    const auto sections = ReadTemplate(input);
    if (const auto* sound = std::get_if<HtmlTemplate>(&sections))
        RenderPage(*sound, Fixture().doc->GetFavorites(), kProxiesFolderId);
}

void ReadBars(const QByteArray& input)
{
    ReadBandStates(cp932::Decode(input));
    ReadToolBarState(std::vector<std::uint8_t>(input.begin(), input.end()));
}

void ReadDdeReply(const QByteArray& input)
{
    BrowserRemote::ParseWindowInfo(input.toStdString());
}

void ReadRelayRequest(const QByteArray& input)
{
    const auto request = ParseRelayRequest(input);
    if (!request)
        return;
    ProxyRules({"http=a:1;socks=b:2", "*.jp;<local>"}).RouteTo(request->destination);
    for (const NextHop hop : {NextHop::HttpProxy, NextHop::Server})
        ForwardedHead(*request, hop);
}

constexpr Reader kReaders[] = {
    {"bookmarks", ReadBookmarks},
    {"history", ReadHistory},
    {"item_text", ReadItemText},
    {"dropped_links", ReadDroppedLinks},
    {"ini", ReadIni},
    {"shortcut", ReadShortcut},
    {"template", ReadAndFillTemplate},
    {"bars", ReadBars},
    {"dde", ReadDdeReply},
    {"relay", ReadRelayRequest},
};

}  // namespace

std::span<const Reader> Readers()
{
    return kReaders;
}
