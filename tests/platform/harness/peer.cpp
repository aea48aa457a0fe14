/*
 * Lets a test start its own program a second time in a given role and exchange messages with it.
 * The starter passes the role's name and a mailbox folder, and PlayIfAsked in the new process
 * finds the script and runs it. The peer appends to a reports file and marks its end with another,
 * while the test leaves a file there to dismiss it.
 */
#include "tests/platform/harness/peer.h"

#include "platform/process.h"
#include "platform/shell.h"
#include "platform/user_settings.h"

#include <cstring>
#include <fstream>
#include <map>

// Test and peer talk through files in a folder, the mailbox, so that they depend on nothing that is being tested.

namespace {

constexpr char kReports[] = "reports";  // UTF-16, each ended by a zero
constexpr char kDismissed[] = "dismissed";
constexpr char kEnded[] = "ended";

// Set only in the peer's process, before its script runs. Report, Serve and Crash depend on it.
std::filesystem::path ownMailbox;

auto& Scripts()
{
    // Roles are constants in several source files and register before main, in no fixed order. A
    // static inside the function exists by the time the first of them needs it.
    static std::map<std::u16string, PeerRole::Script> scripts;
    return scripts;
}

}  // namespace

PeerRole::PeerRole(std::u16string name, Script script) : m_name(std::move(name))
{
    Scripts().emplace(m_name, std::move(script));
}

bool PeerRole::PlayIfAsked(const Texts& arguments)
{
    if (arguments.size() < 2 || !Scripts().contains(arguments[0]))
        return false;
    ownMailbox = arguments[1];
    Scripts()[arguments[0]]({arguments.begin() + 2, arguments.end()});
    WriteFile(ownMailbox / kEnded, {});
    return true;
}

// The role is kept by reference and must outlive the peer. The counter gives each peer of this
// process a mailbox of its own.
Peer::Peer(const std::filesystem::path& scratch, const PeerRole& role) : m_role(role)
{
    static int peers = 0;
    m_mailbox = scratch / ("peer" + std::to_string(++peers));
    std::filesystem::create_directory(m_mailbox);
}

Peer::Peer(const std::filesystem::path& scratch, const PeerRole& role, const Texts& arguments) : Peer(scratch, role)
{
    // The name and the mailbox must come first, because PlayIfAsked takes them off and gives the
    // script the rest.
    Texts all = Arguments();
    all.insert(all.end(), arguments.begin(), arguments.end());
    EXPECT_TRUE(platform::StartProgram(platform::ExecutablePath(), all, platform::FirstWindow::Hidden));
}

Peer::~Peer()
{
    // Dismissal has to come before the wait, or a script in Serve would not return.
    WriteFile(m_mailbox / kDismissed, {});
    EXPECT_TRUE(WaitUntil([this] { return exists(m_mailbox / kEnded); })) << "The peer has not ended";
}

Texts Peer::Arguments() const
{
    return {m_role.Name(), m_mailbox.u16string()};
}

std::u16string Peer::Parameters() const
{
    return m_role.Name() + u" \"" + m_mailbox.u16string() + u'"';
}

Texts Peer::AwaitReports(std::size_t count) const
{
    // Also stops when the peer has ended, so fewer texts than asked for may come back.
    EXPECT_TRUE(WaitUntil([&] { return Reports().size() >= count || exists(m_mailbox / kEnded); }));
    return Reports();
}

Texts Peer::Reports() const
{
    const std::string bytes = ReadFile(m_mailbox / kReports);
    // The file may be read while the peer is writing. An odd byte at the end is left out here, and
    // the loop below skips a text whose zero has not arrived.
    std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
    Texts reports;
    for (std::size_t start = 0, end; (end = units.find(u'\0', start)) != units.npos; start = end + 1)
        reports.push_back(units.substr(start, end - start));
    return reports;
}

void Peer::Report(std::u16string_view text)
{
    const std::u16string units = std::u16string(text) + u'\0';
    std::ofstream(ownMailbox / kReports, std::ios::binary | std::ios::app)
        << std::string_view(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
}

void Peer::Serve()
{
    if (!WaitUntil([] { return exists(ownMailbox / kDismissed); }))
        Report(u"abandoned");
}

void Peer::Crash()
{
    // The process ends before PlayIfAsked can leave this mark, and the test's destructor waits for
    // it.
    WriteFile(ownMailbox / kEnded, {});
    platform::ExitImmediately(EXIT_FAILURE);
}
