/*
 * Checks how a list of wildcard patterns is split and matched against a text, and how an address
 * is turned into the pattern for what lies below it.
 */
#include "panel/extraction/link_filter.h"
#include "tests/support/test_main.h"

class LinkFilterTest : public QObject {
    Q_OBJECT

private slots:
    void patternsAreSeparatedBySemicolons_data()
    {
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("a later piece") << "*.png;*.jpg"
                                       << "a.jpg" << true;
        QTest::newRow("case counts") << "*.png;*.jpg"
                                     << "a.JPG" << false;
        QTest::newRow("no pieces") << ""
                                   << "" << false;
        QTest::newRow("a trailing semicolon adds none") << "a;"
                                                        << "" << false;
        // An empty piece counts only between two semicolons: "a;;b" has three pieces and the
        // middle one matches the empty text, while "a;" has just one and an empty list has none.
        QTest::newRow("an empty piece matches an empty text") << "a;;b"
                                                              << "" << true;
        QTest::newRow("and no other") << "a;;b"
                                      << "c" << false;
    }

    void patternsAreSeparatedBySemicolons()
    {
        QFETCH(QString, patterns);
        QFETCH(QString, text);
        QTEST(MatchPatterns(patterns, text), "matches");
    }

    void thePatternBelowAnAddressHasOneSlash()
    {
        QCOMPARE(PatternBelow("http://a/b//"), "http://a/b/*");
        QCOMPARE(PatternBelow("http://a/b.html"), "http://a/b.html/*");
    }
};

QUILLMERE_TEST_MAIN(LinkFilterTest)
#include "link_filter_test.moc"
