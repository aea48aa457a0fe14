/*
 * Works out the destination and body size of a request whose head is already split into lines, and
 * writes the head that goes on to the next hop; it also finds the status in the first bytes of an
 * answer. What ParseRelayRequest accepts is what ForwardedHead later writes out, so a form that
 * must not reach the next hop has to be refused in the first of them. The functions keep no state
 * between calls.
 */
#include "browser/engine/network/relay_request.h"

#include <QRegularExpression>

namespace {

constexpr int kHttpPort = 80;

// Ports of other protocols, which the engine refuses to reach whatever a page's address says.
constexpr quint16 kRefusedPorts[] = {
    1,    7,    9,    11,   13,   15,   17,   19,   20,   21,   22,   23,   25,   37,   42,   43,
    53,   69,   77,   79,   87,   95,   101,  102,  103,  104,  109,  110,  111,  113,  115,  117,
    119,  123,  135,  137,  139,  143,  161,  179,  389,  427,  465,  512,  513,  514,  515,  526,
    530,  531,  532,  540,  548,  554,  556,  563,  587,  601,  636,  989,  990,  993,  995,  1719,
    1720, 1723, 2049, 3659, 4045, 5060, 5061, 6000, 6566, 6665, 6666, 6667, 6668, 6669, 6697, 10080,
};

QByteArray HeaderName(const QByteArray& line)
{
    return line.left(line.indexOf(':')).toLower();
}

bool ParseTarget(RelayRequest& request)
{
    // The branch reset "(?|" lets a plain host and a bracketed IPv6 address share the group
    // "host", so the brackets are dropped.
    static const QRegularExpression kTarget(
        R"(\A(?<scheme>http://)?(?|(?<host>[\w.-]+)|\[(?<host>[\da-fA-F:.]+)\])(?::(?<port>\d{1,5}))?(?<path>/.*)?\z)");
    const QRegularExpressionMatch match = kTarget.match(QString::fromLatin1(request.target));
    const bool tunnel = request.method == "CONNECT";
    const bool hasPort = match.hasCaptured("port");
    if (!match.hasMatch() || match.hasCaptured("scheme") == tunnel || match.hasCaptured("path") == tunnel ||
        (tunnel && !hasPort))
        return false;
    // Five digits can exceed the range: for "70000" toUShort gives 0, which IsPortOfTheWeb
    // refuses.
    const quint16 port = hasPort ? match.captured("port").toUShort() : kHttpPort;
    request.destination = {match.captured("host").toLower(), port, tunnel};
    request.path = match.captured("path").toLatin1();
    return IsPortOfTheWeb(port);
}

bool IsNumber(QByteArrayView digits)
{
    return !digits.isEmpty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsPortOfTheWeb(quint16 port)
{
    return port != 0 && std::ranges::find(kRefusedPorts, port) == std::end(kRefusedPorts);
}

std::optional<RelayRequest> ParseRelayRequest(const RequestHead& head)
{
    RelayRequest request{.method = head.method, .target = head.target, .headers = head.fields};
    if (!ParseTarget(request))
        return {};
    // The engine gives the length of every body that it sends through a proxy, once and in digits. Were another form
    // or a second length let through, the next hop might take other bytes for the body than the relay does.
    const QByteArrayList lengths = head.Values("content-length");
    if (!head.Values("transfer-encoding").isEmpty() || lengths.size() > 1)
        return {};
    bool fits = true;
    // toLongLong would also take a sign or blanks, so the digits are checked first. Anything else
    // becomes -1, and a number too large clears `fits`; both are refused below. Without a length
    // the size stays 0.
    if (!lengths.isEmpty())
        request.bodySize = IsNumber(lengths[0]) ? lengths[0].toLongLong(&fits) : -1;
    if (!fits || request.bodySize < 0)
        return {};
    return request;
}

QByteArray ForwardedHead(const RelayRequest& request, NextHop hop)
{
    const bool toProxy = hop == NextHop::HttpProxy;
    // The next request on the same connection might need another route, so each gets a connection of its own.
    const bool closes = !request.destination.tunnel;
    QByteArrayList lines = {request.method + ' ' + (toProxy ? request.target : request.path) + " HTTP/1.1"};
    for (const QByteArray& line : request.headers) {
        const QByteArray name = HeaderName(line);
        const bool keepsAlive = name == "connection" || name == "proxy-connection";
        if (!(closes && keepsAlive) && (toProxy || !name.startsWith("proxy-")))
            lines << line;
    }
    if (closes)
        lines << "Connection: close";
    return lines.join("\r\n") + "\r\n\r\n";
}

std::optional<int> FinalStatus(QByteArrayView start, bool whole)
{
    constexpr qsizetype kStray = 4;
    constexpr qsizetype kMaxInterim = 8;
    qsizetype at = 0;
    for (int interim = 0; interim <= kMaxInterim; ++interim) {
        const QByteArrayView rest = start.sliced(at);
        // Four stray bytes and "http" make eight; with fewer, the word might still be on its way.
        if (rest.size() < kStray + 4 && !whole)
            return std::nullopt;
        qsizetype http = -1;
        for (qsizetype i = 0; i <= kStray && i + 4 <= rest.size() && http < 0; ++i) {
            if (rest.sliced(i, 4).compare("http", Qt::CaseInsensitive) == 0)
                http = i;
        }
        if (http < 0)
            return 0;
        const qsizetype lineEnd = rest.indexOf('\n', http);
        if (lineEnd < 0)
            return whole ? std::optional(0) : std::nullopt;
        const QByteArrayView line = rest.sliced(http, lineEnd - http);
        qsizetype digit = line.indexOf(' ');
        while (digit >= 0 && digit < line.size() && line[digit] == ' ')
            ++digit;
        int status = 0;
        // Stops at four digits, so that a long run cannot overflow: "20000" gives 2000. A line
        // without a space or a digit after it gives 0.
        for (; digit >= 0 && digit < line.size() && line[digit] >= '0' && line[digit] <= '9' && status < 1000; ++digit)
            status = status * 10 + (line[digit] - '0');
        // An interim answer is followed by another; "101" switches protocols and is the last.
        if (status < 100 || status >= 200 || status == 101)
            return status;
        // The empty line may end in LF or CR LF, and the nearer one counts. The search starts at
        // the status line's own LF, since an interim answer may have no fields. For CR LF the
        // index moves on by one, so that adding 2 steps past either form.
        qsizetype headEnd = rest.indexOf("\n\n", lineEnd);
        const qsizetype crlfEnd = rest.indexOf("\n\r\n", lineEnd);
        if (headEnd < 0 || (crlfEnd >= 0 && crlfEnd < headEnd))
            headEnd = crlfEnd < 0 ? -1 : crlfEnd + 1;
        if (headEnd < 0)
            return whole ? std::optional(0) : std::nullopt;
        at += headEnd + 2;
    }
    // Reached after nine interim answers in a row.
    return 0;
}
