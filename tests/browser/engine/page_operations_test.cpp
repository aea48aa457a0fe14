/*
 * Tries searching, highlighting, link extraction and the clipboard commands on loaded pages whose
 * own scripts are off. The view hands its results to callbacks, and the small helpers wait for
 * these so that a test can read as plain steps. init() gives every test a reset fixture with the
 * flags set, and most tests then serve and load a page made for the case.
 */
#include "engine_fixture.h"

#include <QClipboard>

namespace {

const QString kStyle = "color: white; background-color: darkblue";

}  // namespace

// All of these run with the page's scripts switched off.
class PageOperationsTest : public QObject, EngineFixture {
    Q_OBJECT

    bool Find(const QString& text)
    {
        return Await<bool>([&](auto done) { m_view->FindText(text, done); });
    }
    QString Selection()
    {
        return Await<QString>([&](auto done) { m_view->GetSelectedText(done); });
    }
    QList<PageLink> Extract(Extraction what)
    {
        return Await<QList<PageLink>>([&](auto done) { m_view->ExtractLinks(what, done); });
    }
    // Joins the markup of the page and of its first frame, so it needs a page that has one.
    QString Markup() { return m_view->Value("document.body.innerHTML + frames[0].document.body.innerHTML").toString(); }

private slots:
    void init()
    {
        // The reset comes first, so that the flags are set on the view as the test will use it.
        Reset();
        m_view->SetDownloadFlags(kMultimediaFlags | Download::NoScripts);
    }

    void FindStepsThroughTheFramesAndWraps()
    {
        // Two of these can be found: WORD and, 3000 pixels further down, the Word that runs across
        // a tag. The hidden paragraph is passed over, and "wo" and "rd" do not join because they
        // are separate paragraphs.
        m_server->Serve("/left",
                        "<p>WORD</p><p hidden>word</p><p>wo</p><p>rd</p><p style='margin-top:3000px'>W<b>or</b>d</p>");
        m_server->Serve("/right", "<p>word\n   two</p>");
        m_server->Serve("/foreign", "wOrD");
        QVERIFY(m_view->Load(m_server->Serve(
            "/a", "<frameset cols=*,*,*><frame src=/left><frame src=" + m_server->Url("/foreign", "other.test") +
                      "><frame src=/right></frameset>")));
        // Three matches in frame order, then round again from the first. The frame from other.test
        // is skipped, or its wOrD would come between Word and word.
        for (const QString expected : {"WORD", "Word", "word", "WORD", "Word"}) {
            QVERIFY(Find("word"));
            QCOMPARE(Selection(), expected);
        }
        // The last match was the low one in the left frame, so the search must have scrolled it
        // into view.
        QVERIFY(m_view->Value("frames[0].scrollY").toInt() > 2000);
        // A new text starts from the top: going on from Word would have met the word in the right
        // frame first.
        QVERIFY(Find("wor"));
        QCOMPARE(Selection(), "WOR");
        // The line break and spaces in the source count as the one space that is shown.
        QVERIFY(Find("word two"));
        // The dot is an ordinary character here, not a pattern that would match word.
        QVERIFY(!Find("w.rd"));
        QVERIFY(!Find(""));
    }

    void HighlightComesOffWithoutATrace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");
        // `marked` lists the contents of the spans, joined by |. This row expects four: three in
        // the page, the third around the page's own b element, and one in the frame. The copy in
        // the textarea is left alone.
        QTest::newRow("word") << "検索"
                              << "検索|検索|検<b id=\"mark\">索</b>|検索";
        // The match ends inside the b element, so the span gets a b with only the first part of
        // it. Removal has to join the two again.
        QTest::newRow("across tags") << "分割"
                                     << "分<b><i>割</i></b>";
        QTest::newRow("space") << " "
                               << "&nbsp;";
        // innerHTML writes < and > as entities, so the expected text differs from the text
        // searched for.
        QTest::newRow("markup") << "<i>\"');\\"
                                << "&lt;i&gt;\"');\\";
    }

    void HighlightComesOffWithoutATrace()
    {
        QFETCH(QString, text);
        m_server->Serve("/frame", "検索");
        QVERIFY(m_view->Load(m_server->Serve("/a",
                                             "<p>検索と検索 検<b id=mark>索</b></p><span id=other>&lt;i>\"');\\</span>"
                                             "<p>分<b><i>割</i>です</b></p>"
                                             "<textarea>検索</textarea><iframe src=/frame></iframe>")));
        // Taken before the highlight. The page has a b element with the id "mark" of its own,
        // which must survive the removal of that name.
        const QString before = Markup();
        m_view->HighlightText(text, kStyle, "mark");
        // Each span carries the style exactly as given.
        QTEST(m_view
                  ->Value("[document, frames[0].document].flatMap(d => [...d.querySelectorAll('span#mark')])"
                          ".filter(s => s.getAttribute('style') == '" +
                          kStyle + "').map(s => s.innerHTML).join('|')")
                  .toString(),
              "marked");
        m_view->RemoveHighlight("mark");
        QCOMPARE(Markup(), before);
    }

    void ExtractsLinksAndImages()
    {
        const QString image = m_server->ServeImage("/i.svg");
        m_server->Serve("/frame", "<a href=/three>three</a>");
        QVERIFY(m_view->Load(
            m_server->Serve("/a", "<a href=/one>first one</a> <a href=/two><img src=/i.svg></a><a name=x>x</a>"
                                  "<map><area href=/area></map><iframe src=/frame></iframe>")));
        // A link is named by its text, or by its address when it holds only a picture. The anchor
        // without href and the area are not listed, and what the frame holds comes after the page.
        const PageLink one{"first one", m_server->Url("/one")};
        const PageLink two{m_server->Url("/two"), m_server->Url("/two")};
        const PageLink three{"three", m_server->Url("/three")};
        const PageLink picture{image, image};
        QCOMPARE(Extract({.images = true, .links = true}), QList({one, two, picture, three}));
        QCOMPARE(Extract({.images = true}), QList({picture}));

        // The third flag limits the result to the selection.
        const Extraction selected{true, true, true};
        QCOMPARE(Extract(selected), QList<PageLink>());
        QVERIFY(Find("first"));
        // Only part of the link's text is selected, which does not count; the whole of it does.
        QCOMPARE(Extract(selected), QList<PageLink>());
        QVERIFY(Find("first one"));
        QCOMPARE(Extract(selected), QList({one}));
        m_view->Exec(PageCommand::SelectAll);
        // Selecting all takes effect later, hence the polling. It covers the page but not the link
        // in the frame.
        EVENTUALLY_EQUAL(Extract(selected), QList({one, two, picture}));
    }

    void TheClipboardCommandsAndKeysReachThePage()
    {
        QVERIFY(m_view->Load(m_server->Serve("/a", "<input value=ab>")));
        const auto value = [this] { return m_view->Value("document.querySelector('input').value").toString(); };
        m_view->Click("input");
        // The keys go to whatever has the focus, so the click must have reached the input first.
        EVENTUALLY(m_view->Value("document.activeElement.localName") == "input");
        QTest::keyClick(m_view->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        EVENTUALLY_EQUAL(Selection(), "ab");
        m_view->Exec(PageCommand::Cut);
        EVENTUALLY(value().isEmpty() && QApplication::clipboard()->text() == u"ab");
        // One paste by command and one by key, each adding "ab", which makes "abab".
        m_view->Exec(PageCommand::Paste);
        QTest::keyClick(m_view->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        EVENTUALLY_EQUAL(value(), "abab");
    }

    void AViewWithoutAPageAnswersWithNothing()
    {
        // Nothing has been loaded since the reset. The callbacks must still be called, or the
        // helpers would go on waiting.
        QVERIFY(!Find("a"));
        QCOMPARE(Extract({.links = true}), QList<PageLink>());
    }

    void AClosedViewNeverAnswers()
    {
        const QString page = m_server->Serve("/a", "text");
        QVERIFY(m_view->Load(page));
        bool answered = false;
        m_view->GetSelectedText([&](const QString&) { answered = true; });
        // The view is replaced right after the question, before its answer can be delivered. The
        // load that follows gives a late answer time to show itself.
        m_view = std::make_unique<RecordingView>(m_manager);
        QVERIFY(m_view->Load(page));
        QVERIFY(!answered);
    }
};

QUILLMERE_WIDGET_TEST_MAIN(PageOperationsTest)
#include "page_operations_test.moc"
