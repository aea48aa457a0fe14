/*
 * Feeds arbitrary bytes to the program's parsers, with one function for each kind of input, and
 * lists these by name for the kept cases and the fuzzer alike. A reader passes by returning; those
 * that fill a link tree or an ini text also write the result and read it back, and abort the
 * process if that fails. Parsers that take a file get the input under a fixed name in the
 * fixture's folder. One fixture serves many inputs, so a reader itself sets up the state it
 * depends on.
 */
#include "readers.h"

#include "app/integration/rules/browser_remote.h"
#include "base/code_page.h"
#include "browser/engine/network/relay_request.h"
#include "kit/band_state.h"
#include "kit/tool_bar_state.h"
#include "panel/html/html_template_writer.h"
#include "store/archive.h"
#include "store/favorites_importer.h"
#include "tests/support/test_files.h"

namespace {

// Aborts through qFatal, which libFuzzer records as a crash. An assert could be compiled out.
void Require(bool holds, const char* what)
{
    if (!holds)
        qFatal("%s", what);
}

// Compares the number of items, not their contents. The copy has messages of its own, so that
// loading it leaves those of the fixture alone.
void RequireReadableAgain(const LinkTree& tree)
{
    ArchiveWriter writer;
    tree.Serialize(writer);
    ArchiveReader reader(writer.Bytes());
    FakeMessages messages;
    LinkTree copy(messages);
    Require(copy.Serialize(reader) && copy.GetItemCount() == tree.GetItemCount(), "a saved tree does not load");
}

void ReadBookmarks(DocumentFixture& f, const QByteArray& input)
{
    // Assigned, not appended, so answers that no question used up do not gather from input to
    // input.
    f.messages.answers = {Answer::Yes};
    f.doc->File().OnOpenDocument(PutFile(f.folder.filePath("input.kbm"), input));
    RequireReadableAgain(f.doc->GetFavorites());
}

void ReadHistory(DocumentFixture& f, const QByteArray& input)
{
    CQuilDoc& doc = *f.doc;
    PutFile(f.folder.filePath("history.dat"), input);
    doc.LoadHistory();
    // Each damaged input is kept aside under the same name, so that they do not pile up.
    QFile::remove(f.folder.filePath("history.dat.damaged"));
    // A history read from damaged bytes must still accept an entry and be saved.
    doc.AddToHistory("title", "http://a/");
    RequireReadableAgain(doc.GetHistory());
}

void ReadItemText(DocumentFixture& f, const QByteArray& input)
{
    LinkTreeEx& tree = f.doc->GetLinkExtractTree();
    // Both formats get the same bytes, and the reset keeps the items of the first out of the
    // second.
    for (const QString& format : {kItemFormat, kItemUtf8Format}) {
        QMimeData data;
        data.setData(format, input);
        tree.Reset();
        tree.InsertItemsFromText(data, kRootId, kInsertLast);
        RequireReadableAgain(tree);
    }
}

void ReadDroppedLinks(DocumentFixture&, const QByteArray& input)
{
    for (const char* format : {"UniformResourceLocator", "Netscape Bookmark", "text/uri-list"}) {
        QMimeData data;
        data.setData(format, input);
        data.setData("FileGroupDescriptor", input);
        GetOutsideLinks(data);
    }
}

void ReadIni(DocumentFixture& f, const QByteArray& input)
{
    IniProfile profile(PutFile(f.folder.filePath("input.ini"), input));
    CPropertyStore settings;
    settings.Load(profile, {});
    settings.GetRecentClosedTitle(0);
    settings.Save(profile);

    // Whatever the text held, even broken lines, a value set in it must survive being written out
    // and parsed again.
    IniText text(cp932::DecodeFile(input));
    text.Set("Property", "OpenFile", "value");
    Require(IniText(text.ToString()).Get("Property", "OpenFile") == "value", "a written value is not read back");
}

void ReadShortcut(DocumentFixture& f, const QByteArray& input)
{
    CFavoritesImporter::ReadShortcut(PutFile(f.folder.filePath("input.url"), input));
}

void ReadAndFillTemplate(DocumentFixture& f, const QByteArray& input)
{
    TemplateName(input);
    const auto sections = ReadTemplate(input);
    // Only an HtmlTemplate can be rendered; for another outcome, reading was the whole test.
    if (const auto* sound = std::get_if<HtmlTemplate>(&sections))
        RenderPage(*sound, f.doc->GetFavorites(), kProxiesFolderId);
}

void ReadBars(DocumentFixture&, const QByteArray& input)
{
    ReadBandStates(cp932::Decode(input));
    ReadToolBarState(std::vector<std::uint8_t>(input.begin(), input.end()));
}

void ReadDdeReply(DocumentFixture&, const QByteArray& input)
{
    BrowserRemote::ParseWindowInfo(input.toStdString());
}

void ReadRelayRequest(DocumentFixture&, const QByteArray& input)
{
    const auto head = ReadRequestHead(input);
    const auto request = head ? ParseRelayRequest(*head) : std::nullopt;
    if (!request)
        return;
    ProxyRules({"http=a:1;socks=b:2", "*.jp;<local>"}).RouteTo(request->destination);
    // Builds the head for both hops, whichever way the rules above would route the request.
    for (const NextHop hop : {NextHop::HttpProxy, NextHop::Server})
        ForwardedHead(*request, hop);
}

// A name is also the folder of its kept cases, which must not be empty, and the value of
// QUILLMERE_READER, so adding or renaming an entry affects both.
constexpr Reader kReaders[] = {
    {"bookmarks", ReadBookmarks},        {"history", ReadHistory}, {"item_text", ReadItemText},
    {"dropped_links", ReadDroppedLinks}, {"ini", ReadIni},         {"shortcut", ReadShortcut},
    {"template", ReadAndFillTemplate},   {"bars", ReadBars},       {"dde", ReadDdeReply},
    {"relay", ReadRelayRequest},
};

}  // namespace

// The array is static, so iterators from separate calls can be compared, as the fuzzer does.
std::span<const Reader> Readers()
{
    return kReaders;
}
