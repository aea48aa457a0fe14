#include "browser/engine/user_agent.h"
#include "tests/support/test_main.h"

class UserAgentTest : public QObject {
    Q_OBJECT

private slots:
    void TheEnginesAgentStaysWholeAroundOurToken()
    {
        const struct {
            QString engine;
            std::optional<QString> configured;
            QString sent;
        } cases[] = {
            {"Mozilla/5.0 (X11) Chrome/102.0 Safari/537.36",
             {},
             "Mozilla/5.0 (X11) Chrome/102.0 Safari/537.36 (Quillmere 0.99beta rc1)"},
            {"Mozilla/4.0 (compatible; MSIE 6.0)", {}, "Mozilla/4.0 (compatible; MSIE 6.0; Quillmere 0.99beta rc1)"},
            {"Engine/1 ()", {}, "Engine/1 (; Quillmere 0.99beta rc1)"},
            {"", {}, ""},
            {"Engine/1", QString("Mine/1.0 (x"), "Mine/1.0 (x"},
            {"Engine/1", QString(" spaced "), " spaced "},
            {"Engine/1", QString(""), ""},
        };
        for (const auto& [engine, configured, sent] : cases)
            QCOMPARE(UserAgentFor(engine, configured), sent);
    }
};

QUILLMERE_TEST_MAIN(UserAgentTest)
#include "user_agent_test.moc"
