/*
 * Reads a request head in two steps: HeadBuffer gathers bytes up to the empty line, and
 * ReadRequestHead splits what its Head() gives into the request line and the fields. Fields are
 * kept as whole lines and are cut into name and value only when Values looks for one. A head that
 * breaks a rule gives nothing, not the part read so far.
 */
#include "browser/engine/network/request_head.h"

#include <algorithm>

namespace {

constexpr QByteArrayView kLineEnd = "\r\n";
constexpr QByteArrayView kHeadEnd = "\r\n\r\n";

// The characters of a method or a field's name.
bool IsToken(QByteArrayView word)
{
    constexpr QByteArrayView kMarks = "!#$%&'*+-.^_`|~";
    return !word.isEmpty() && std::ranges::all_of(word, [&](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || kMarks.contains(c);
    });
}

// No space and no control character.
bool IsVisible(QByteArrayView word)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and fail
    // as control characters.
    return !word.isEmpty() && std::ranges::all_of(word, [](char c) { return uchar(c) > ' ' && uchar(c) != 0x7f; });
}

QByteArrayView WithoutBlanks(QByteArrayView value)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!value.isEmpty() && isBlank(value.front()))
        value = value.sliced(1);
    while (!value.isEmpty() && isBlank(value.back()))
        value.chop(1);
    return value;
}

bool ReadRequestLine(QByteArrayView line, RequestHead& head)
{
    // "GET /path?query HTTP/1.1"
    const qsizetype first = line.indexOf(' ');
    // Cutting at the first and the last space leaves any extra one inside the target, where
    // IsVisible refuses it, as in "GET /a b HTTP/1.1".
    const qsizetype last = line.lastIndexOf(' ');
    if (first < 0 || first == last)
        return false;
    const QByteArrayView version = line.sliced(last + 1);
    head.method = line.first(first).toByteArray();
    head.target = line.sliced(first + 1, last - first - 1).toByteArray();
    return IsToken(head.method) && IsVisible(head.target) && (version == "HTTP/1.1" || version == "HTTP/1.0");
}

}  // namespace

QByteArrayList RequestHead::Values(QByteArrayView name) const
{
    QByteArrayList values;
    for (const QByteArray& field : fields) {
        // ReadRequestHead lets no field in without a colon, so the index is not negative; code
        // that fills `fields` in another way must keep to that.
        const qsizetype colon = field.indexOf(':');
        if (QByteArrayView(field).first(colon).compare(name, Qt::CaseInsensitive) == 0)
            values << WithoutBlanks(QByteArrayView(field).sliced(colon + 1)).toByteArray();
    }
    return values;
}

std::optional<RequestHead> ReadRequestHead(QByteArrayView head)
{
    // A NUL anywhere refuses the head, as does a CR or a LF that ends no line.
    if (head.contains('\0'))
        return std::nullopt;
    RequestHead request;
    bool first = true;
    for (;;) {
        // The last line comes without a line end, so `end` is -1 there and the rest is the line.
        // An empty line has no colon and is refused.
        const qsizetype end = head.indexOf(kLineEnd);
        const QByteArrayView line = end < 0 ? head : head.first(end);
        if (line.contains('\r') || line.contains('\n'))
            return std::nullopt;
        if (std::exchange(first, false)) {
            if (!ReadRequestLine(line, request))
                return std::nullopt;
        } else {
            // A folded line starts with a blank, and a name with a blank before its colon is refused too.
            const qsizetype colon = line.indexOf(':');
            if (colon < 0 || !IsToken(line.first(colon)))
                return std::nullopt;
            request.fields << line.toByteArray();
        }
        if (end < 0)
            return request;
        head = head.sliced(end + kLineEnd.size());
    }
}

qsizetype HeadBuffer::Take(QByteArrayView arrived)
{
    const qsizetype before = m_bytes.size();
    const qsizetype taken = std::min(arrived.size(), Room());
    m_bytes += arrived.first(taken);
    const qsizetype end = m_bytes.indexOf(kHeadEnd, std::max<qsizetype>(0, before - (kHeadEnd.size() - 1)));
    if (end < 0)
        return taken;
    m_whole = true;
    m_bytes.truncate(end + kHeadEnd.size());
    // With 10 bytes held and 20 arriving, an end found at 14 cuts the buffer to 18 and gives 8;
    // the other 12 stay with the caller. Once the head is whole, Room() is 0 and later calls take
    // nothing.
    return m_bytes.size() - before;
}
