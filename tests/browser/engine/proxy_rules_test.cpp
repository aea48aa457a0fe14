#include "browser/engine/network/relay_request.h"
#include "store/internet_settings.h"
#include "tests/support/test_main.h"

namespace {

QString Describe(const QNetworkProxy& route)
{
    if (route.type() == QNetworkProxy::NoProxy)
        return "direct";
    return QString("%1 %2 %3")
        .arg(route.type() == QNetworkProxy::HttpProxy ? "http" : "socks", route.hostName())
        .arg(route.port());
}

std::optional<RelayRequest> Relayed(QByteArrayView head)
{
    const std::optional<RequestHead> read = ReadRequestHead(head);
    return read ? ParseRelayRequest(*read) : std::nullopt;
}

}  // namespace

class ProxyRulesTest : public QObject {
    Q_OBJECT

private slots:
    void EachProtocolFindsItsServer()
    {
        const struct {
            QString list, plain, tunnel;
        } cases[] = {
            {"", "direct", "direct"},
            {":8080", "direct", "direct"},
            {"http=:;https=:;ftp=f:21;gopher=:;socks=:", "direct", "direct"},
            {"p:8080", "http p 8080", "http p 8080"},
            {"p:", "http p 80", "http p 80"},
            {"socks5://[::1]:9", "socks ::1 9", "socks ::1 9"},
            {"http=:;https=:;socks=s:", "socks s 1080", "socks s 1080"},
            {"http=p:1;https=:", "http p 1", "direct"},
            {"http=:;https=q:2;socks=s:3", "socks s 3", "http q 2"},
            {"p:port", "http p:port 0", "http p:port 0"},
        };
        for (const auto& [list, plain, tunnel] : cases) {
            const ProxyRules rules({list, "localhost;<local>"});
            QCOMPARE(Describe(rules.RouteTo({"a.test", 80})), plain);
            QCOMPARE(Describe(rules.RouteTo({"a.test", 443, true})), tunnel);
        }
    }

    void TheBypassListMatchesWholeHosts()
    {
        const ProxyRules rules({"p:1", "*.A.test; b.test:81;.c.test;10.*;192.168.0.0/16;https://d.test"});
        const std::pair<Destination, bool> cases[] = {
            {{"www.a.test", 80}, true},    {{"www.a.test.evil.test", 80}, false},
            {{"b.test", 81}, true},        {{"b.test", 80}, false},
            {{"x.c.test", 80}, true},      {{"10.1.2.3", 80}, true},
            {{"192.168.4.5", 80}, true},   {{"192.169.4.5", 80}, false},
            {{"d.test", 443, true}, true}, {{"d.test", 80}, false},
        };
        for (const auto& [destination, bypassed] : cases)
            QVERIFY2((Describe(rules.RouteTo(destination)) == u"direct") == bypassed, qPrintable(destination.host));
    }

    // "<local>" stands for the names without a dot, and only where the setting has it.
    void OnlyALocalBypassSendsNamesWithoutADotDirect()
    {
        const ProxyRules local({"p:1", "a.test;<local>"}), proxied({"p:1", "a.test"});
        const std::pair<Destination, bool> cases[] = {
            {{"intranet", 80}, true},   {{"intranet", 443, true}, true},
            {{"intranet.", 80}, false}, {{"10.0.0.1", 80}, false},
            {{"::1", 80}, false},       {{"b.test", 80}, false},
            {{"a.test", 80}, true},
        };
        for (const auto& [destination, bypassed] : cases) {
            QVERIFY2((Describe(local.RouteTo(destination)) == u"direct") == bypassed, qPrintable(destination.host));
            QVERIFY2((Describe(proxied.RouteTo(destination)) == u"direct") == (destination.host == u"a.test"),
                     qPrintable(destination.host));
        }
    }

    void TheRelayRewritesARequestForItsNextHop()
    {
        const auto request = Relayed("POST http://A.test:81/x?y HTTP/1.1\r\nHost: a.test\r\nContent-Length: 5\r\n"
                                     "Proxy-Connection: keep-alive\r\nProxy-Authorization: secret");
        QVERIFY(request);
        QCOMPARE(request->destination.host, "a.test");
        QCOMPARE(request->destination.port, 81);
        QCOMPARE(request->bodySize, 5);
        QCOMPARE(ForwardedHead(*request, NextHop::Server),
                 "POST /x?y HTTP/1.1\r\nHost: a.test\r\nContent-Length: 5\r\nConnection: close\r\n\r\n");
        QCOMPARE(ForwardedHead(*request, NextHop::HttpProxy),
                 "POST http://A.test:81/x?y HTTP/1.1\r\nHost: a.test\r\nContent-Length: 5\r\n"
                 "Proxy-Authorization: secret\r\nConnection: close\r\n\r\n");

        const auto tunnel = Relayed("CONNECT [::2]:443 HTTP/1.1");
        QVERIFY(tunnel && tunnel->destination.tunnel);
        QCOMPARE(tunnel->destination.host, "::2");
    }

    // The relay must see a proxy's question for a login wherever the engine would.
    void TheRelayReadsAnAnswersStatusAsTheEngineDoes()
    {
        const struct {
            QByteArray start;
            bool whole;
            std::optional<int> status;
        } cases[] = {
            {"HTTP/1.1 407 Login\r\n", false, 407},
            {"http/1.1 407\r\n", false, 407},
            {"\r\nHTTP/1.1 407\r\n", false, 407},
            {"  HTTP/1.1 407\r\n", false, 407},
            {"HTTP/1.1 0407\r\n", false, 407},
            {"HTTP/1 407\r\n", false, 407},
            {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 407 Login\r\n", false, 407},
            {"HTTP/1.1 103 Hints\nLink: </a>\n\nHTTP/1.1 200 OK\n", false, 200},
            {"HTTP/1.1 101 Switching\r\n", false, 101},
            {"HTTP/1.1 200 OK\r\n", false, 200},
            {"<html>407", false, 0},
            {"HTTP/1.1 4", false, std::nullopt},
            {"HTTP/1.1 100 Continue\r\n", false, std::nullopt},
            {"HTTP/1.1 407", true, 0},
        };
        for (const auto& [start, whole, status] : cases)
            QVERIFY2(FinalStatus(start, whole) == status, start.constData());
    }

    void TheRelayRefusesWhatIsNoProxyRequest()
    {
        for (const QByteArray head :
             {"", "GET / HTTP/1.1", "GET http://a/", "GET ftp://a/ HTTP/1.1", "GET http://a:99999/ HTTP/1.1",
              "CONNECT a HTTP/1.1", "CONNECT http://a:1/ HTTP/1.1", "GET http://a/ HTTP/1.1\r\nno colon",
              "PUT http://a/ HTTP/1.1\r\nContent-Length: -1", "PUT http://a/ HTTP/1.1\r\nContent-Length: +1",
              "PUT http://a/ HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1",
              "PUT http://a/ HTTP/1.1\r\nContent-Length: 99999999999999999999",
              "PUT http://a/ HTTP/1.1\r\nTransfer-Encoding: chunked", "CONNECT a:25 HTTP/1.1",
              "GET http://a:6000/ HTTP/1.1"})
            QVERIFY2(!Relayed(head), head);
    }
};

QUILLMERE_TEST_MAIN(ProxyRulesTest)
#include "proxy_rules_test.moc"
