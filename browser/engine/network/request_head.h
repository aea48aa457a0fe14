// The head of an HTTP/1 request, as every server of ours on loopback reads it. Whoever can reach loopback can send
// these servers anything, and what one of them lets through another may take for something else, so one strict rule
// reads them all: every line ends with CR LF, and a CR, a LF or a NUL anywhere else refuses the head. The request line
// is a method, a target and "HTTP/1.0" or "HTTP/1.1", one space apart; each field is a name, a colon and a value, and
// one that is folded onto a second line is refused.
#pragma once

#include <QByteArrayList>

#include <optional>

struct RequestHead {
    QByteArray method;
    QByteArray target;      // as it was sent
    QByteArrayList fields;  // as they were sent: "Name: value"

    // The values of the fields of that name, whatever its case, in their order and without the blanks around them.
    QByteArrayList Values(QByteArrayView name) const;
};

// `head` is the request line and its fields, without the empty line that ends them. Nothing when it breaks the rule.
std::optional<RequestHead> ReadRequestHead(QByteArrayView head);

// Gathers a head as its bytes arrive, in pieces of any size. Each piece is searched for the empty line that ends the
// head, together with the three bytes before it, in which that line may have begun, so that a head that comes a byte
// at a time costs no more than one that comes whole.
class HeadBuffer {
public:
    explicit HeadBuffer(qsizetype maxSize) : m_maxSize(maxSize) {}

    // Takes from the start of `arrived`, which follows what came before, as much as belongs to the head and fits;
    // answers how much that was. What follows the head is not taken.
    qsizetype Take(QByteArrayView arrived);
    // How much more it would take.
    qsizetype Room() const { return m_whole ? 0 : m_maxSize - m_bytes.size(); }
    bool IsWhole() const { return m_whole; }
    // Whether it is as large as a head may be, yet without its end.
    bool IsFull() const { return !m_whole && Room() == 0; }
    // Once it is whole: the request line and its fields, without the empty line.
    QByteArrayView Head() const { return QByteArrayView(m_bytes).chopped(4); }

private:
    QByteArray m_bytes;
    qsizetype m_maxSize;
    bool m_whole = false;
};
