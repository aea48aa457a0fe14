// Which pages the force-close rules close, and how the tab closes for them.
#include "browser/force_close_rules.h"

#include "tab_host_fixture.h"
#include "tests/support/widgets/widget_test_main.h"

// The first test asks the rules directly. The other two need real tabs, because they are about the
// moment at which a tab goes.
class ForceCloseRulesTest : public QObject {
    Q_OBJECT

private slots:
    void DecidesByTheListsAndTheirSwitches()
    {
        using enum General;
        CPropertyStore settings;
        settings.AddForceCloseURL("*/Ad*");
        settings.AddForceCloseURL("*blank*");
        settings.AddForceCloseTitle("*secret*");
        // One object serves all cases while the loop changes the switches, so the rules must
        // follow the settings as they are at each call.
        const ForceCloseRules rules(settings);
        // The pattern has a capital A, so "/ad" does not match. The blank page and an empty
        // address are spared by both kinds of rule, although "*blank*" and "*secret*" are there to
        // catch them.
        const struct {
            GeneralOptions general;
            QString url, title;
            bool closesURL, closesTitle;
        } cases[] = {
            {UrlRules | TitleRules, "http://h/Ad", "News", true, false},
            {UrlRules | TitleRules, "http://h/ad", "a secret page", false, true},
            {TitleRules, "http://h/Ad", "secret", false, true},
            {UrlRules, "http://h/Ad", "secret", true, false},
            {UrlRules | TitleRules, kBlankPage, "secret", false, false},
            {UrlRules | TitleRules, "", "secret", false, false},
        };
        for (const auto& c : cases) {
            settings.general = c.general;
            QCOMPARE(rules.ClosesURL(c.url), c.closesURL);
            QCOMPARE(rules.ClosesTitle(c.title, c.url), c.closesTitle);
        }
    }

    void AUrlRuleClosesTheTabBeforeTheRequest()
    {
        TabHostFixture f;
        f.settings.AddForceCloseURL("*/Ad*");
        // The frame's address matches the rule as well, but a frame is loaded all the same: only
        // the address of the tab itself counts.
        f.Load(f.Page("A", "<iframe src='" + f.Page("AdFrame") + "'></iframe>"));
        f.host.OpenInNewTab(f.Page("Ad"));
        // The redirect's own address is harmless, so the rule has to look again at the target.
        f.host.OpenInNewTab(f.server.Redirect("/moved", f.Page("Ad")));
        EVENTUALLY_EQUAL(f.Labels(), "[A]");
        QCOMPARE(f.server.Count("/Ad"), 0);
        QCOMPARE(f.server.Count("/AdFrame"), 1);

        f.settings.SetGeneral(General::UrlRules, false);
        f.host.OpenInNewTab(f.Page("Ad"));
        EVENTUALLY_EQUAL(f.Labels(), "A [Ad]");
    }

    void ATitleRuleClosesTheTabButNeverABlankOne()
    {
        TabHostFixture f;
        f.LoadTabs("AB");
        // The command makes a rule of the active tab's title, B, and closes that tab at once.
        f.route.Send(Command::AddForceCloseTitle);
        QCOMPARE(f.Labels(), "[A]");
        QCOMPARE(f.profile.GetString("Force Close Titles", "Title1", {}), "B");
        f.host.OpenInNewTab(f.Page("B"));
        EVENTUALLY_EQUAL(f.Labels(), "[A]");

        f.settings.AddForceCloseTitle("*");
        // The timer lets the script return first, since Evaluate waits for its value and the new
        // title closes the tab.
        f.Evaluate("setTimeout(() => document.title = 'Changed')");
        // The blank tab that takes the place of the last one must outlast a rule that matches
        // every title.
        EVENTUALLY_EQUAL(f.Labels(), "[about:blank]");
        EVENTUALLY(f.Active().IsUnused());
    }

    void ATitleRuleSparesAWindowWithoutAnAddress()
    {
        TabHostFixture f;
        f.settings.AddForceCloseTitle("*secret*");
        f.Load(f.Page("A", "<p style='position:fixed;inset:0' onclick=\"window.open().document.title = "
                           "'assignedsecret'\">x</p>"));
        f.ClickPage();
        EVENTUALLY_EQUAL(f.Labels(), "A [assignedsecret]");
        // The same rule does close a tab with an address, but only after the request, because the
        // title comes with the page.
        f.host.OpenInNewTab(f.Page("Bsecret"));
        EVENTUALLY(f.server.Count("/Bsecret") == 1);
        EVENTUALLY_EQUAL(f.Labels(), "A [assignedsecret]");
    }
};

QUILLMERE_WIDGET_TEST_MAIN(ForceCloseRulesTest)
#include "force_close_rules_test.moc"
