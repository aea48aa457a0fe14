/*
 * Replays the events of page loads against a PageLock, with no engine running, and checks the lock
 * they leave behind. Page stands in for the view: it turns each event into calls on the lock and
 * keeps the shown address and the loading flag, which Update() needs each time. One test runs
 * whole sequences and looks at the end state; the other stops between events to see when the lock
 * may change.
 */
#include "browser/engine/page_lock.h"
#include "tests/support/test_main.h"

namespace {

// What a page's loads report, in the order in which the engine reports them.
enum class Event {
    Begin,    // a load begins
    Show,     // the page's address becomes `url`
    Load,     // the document shown asks for `url`
    Page,     // the page asks for `url` as its new document
    Fail,     // the load fails before the server answers
    Abandon,  // the load stops before its document came
    End,      // the load is over
};

// The address stays empty for events that have none, such as Begin and End.
struct Step {
    Event event;
    QString url = {};
};

// Drives the lock as a page does, and answers what it shows at the end.
class Page {
public:
    void Run(const QList<Step>& steps)
    {
        for (const auto& [event, url] : steps)
            Apply(event, QUrl(url));
    }
    // m_changed keeps the answer of the latest Update(). Events that do not lead to one leave the
    // older answer standing, so Changed() means something only right after an event that does.
    void Apply(Event event, const QUrl& url)
    {
        switch (event) {
        case Event::Begin:
            // The shown address stays that of the old page: until a Show comes, whatever is loaded
            // still counts towards that page.
            m_loading = true;
            return m_lock.BeginLoad();
        case Event::Show:
            m_shown = url;
            m_changed = m_lock.Update(m_shown, m_loading);
            return;
        case Event::Load:
        case Event::Page:
            if (m_lock.Loads(url, event == Event::Page, m_shown))
                m_changed = m_lock.Update(m_shown, m_loading);
            return;
        case Event::Fail:
            return m_lock.FailLoad();
        case Event::Abandon:
            // The lock must hear of the stop before the load is closed below, so that Update()
            // already knows that the old page stays.
            m_lock.AbandonLoad();
            [[fallthrough]];
        case Event::End:
            // Cleared before Update(), because the lock may rise only when no load is running.
            m_loading = false;
            m_changed = m_lock.Update(m_shown, m_loading);
            return;
        }
    }
    SecureLock State() const { return m_lock.State(); }
    bool Changed() const { return m_changed; }

private:
    PageLock m_lock;
    QUrl m_shown;
    bool m_loading = false;
    bool m_changed = false;
};

// Both sequences are complete loads, so they can be joined with + to put one page after another.
const QList<Step> kSecurePage = {{Event::Begin}, {Event::Show, "https://a.test/"}, {Event::End}};
const QList<Step> kMixedPage = {
    {Event::Begin}, {Event::Show, "https://a.test/"}, {Event::Load, "http://b.test/i.svg"}, {Event::End}};

}  // namespace

class PageLockTest : public QObject {
    Q_OBJECT

private slots:
    void TheLockShowsHowAllThatThePageLoadedCame()
    {
        using enum SecureLock;
        // The sequences that end in Abandon show what a stopped load leaves behind. The old page
        // keeps its Mixed lock, and a plain picture it loads while the next page is on its way
        // still lowers it from Secure. After a Fail, stopping does not bring the old lock back.
        const struct {
            const char* name;
            QList<Step> steps;
            SecureLock lock;
        } cases[] = {
            {"nothing shown", {}, Unsecure},
            {"encrypted page", kSecurePage, Secure},
            {"plain page", {{Event::Begin}, {Event::Show, "http://a.test/"}, {Event::End}}, Unsecure},
            {"plain picture", kMixedPage, Mixed},
            {"plain socket",
             {{Event::Begin}, {Event::Show, "https://a.test/"}, {Event::Load, "ws://a.test/"}, {Event::End}},
             Mixed},
            {"encrypted picture and socket",
             {{Event::Begin},
              {Event::Show, "https://a.test/"},
              {Event::Load, "https://b.test/i.svg"},
              {Event::Load, "wss://b.test/"},
              {Event::End}},
             Secure},
            {"picture in a plain page",
             {{Event::Begin}, {Event::Show, "http://a.test/"}, {Event::Load, "http://b.test/i.svg"}, {Event::End}},
             Unsecure},
            {"plain page asked for from an encrypted one",
             {{Event::Begin}, {Event::Show, "https://a.test/"}, {Event::Page, "http://b.test/"}, {Event::End}},
             Secure},
            {"failed before an answer",
             {{Event::Begin}, {Event::Show, "https://a.test/"}, {Event::Fail}, {Event::End}},
             Unsecure},
            {"encrypted page after a mixed one", kMixedPage + kSecurePage, Secure},
            {"mixed page after an encrypted one", kSecurePage + kMixedPage, Mixed},
            {"plain page after an encrypted one",
             kSecurePage + QList<Step>{{Event::Begin}, {Event::Show, "http://b.test/"}, {Event::End}}, Unsecure},
            {"stopped before a new page came", kMixedPage + QList<Step>{{Event::Begin}, {Event::Abandon}}, Mixed},
            {"mixed while the next page was on its way",
             kSecurePage + QList<Step>{{Event::Begin}, {Event::Load, "http://b.test/i.svg"}, {Event::Abandon}}, Mixed},
            {"failed and stopped", kSecurePage + QList<Step>{{Event::Begin}, {Event::Fail}, {Event::Abandon}},
             Unsecure},
        };
        for (const auto& [name, steps, lock] : cases) {
            // A new Page for each case, since the lock carries its state from one load to the
            // next.
            Page page;
            page.Run(steps);
            QVERIFY2(page.State() == lock, name);
        }
    }

    // The address may change before it has answered, so a load earns the lock only once it is over.
    void WhileAPageLoadsTheLockOnlyFalls()
    {
        Page page;
        // The last Begin leaves a second load running over a finished plain page.
        page.Run({{Event::Begin}, {Event::Show, "http://a.test/"}, {Event::End}, {Event::Begin}});
        // The address is encrypted already, but the load is not over: Update() keeps Unsecure and
        // reports no change. The End that follows raises the lock to Secure and reports it.
        page.Apply(Event::Show, QUrl("https://a.test/"));
        QCOMPARE(page.State(), SecureLock::Unsecure);
        QVERIFY(!page.Changed());
        page.Apply(Event::End, {});
        QCOMPARE(page.State(), SecureLock::Secure);
        QVERIFY(page.Changed());

        page.Apply(Event::Begin, {});
        // Falling does not wait for the End: the plain address takes the lock from Secure to
        // Unsecure at once.
        page.Apply(Event::Show, QUrl("http://b.test/"));
        QCOMPARE(page.State(), SecureLock::Unsecure);
        QVERIFY(page.Changed());
    }
};

QUILLMERE_TEST_MAIN(PageLockTest)
#include "page_lock_test.moc"
