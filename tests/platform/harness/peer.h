// A second process for a test: the test program itself, started to play a role.
//
//     const PeerRole kEcho(u"echo", [](const Texts& arguments) { Peer::Report(arguments[0]); });
//     Peer peer(m_folder, kEcho, {u"hello"});
//     EXPECT_EQ(peer.AwaitReports(1), Texts{u"hello"});
#pragma once

#include "tests/platform/harness/harness.h"

class PeerRole {
public:
    using Script = std::function<void(const Texts& arguments)>;

    PeerRole(std::u16string name, Script script);

    const std::u16string& Name() const { return m_name; }
    // False when the program's arguments name no role.
    static bool PlayIfAsked(const Texts& arguments);

private:
    std::u16string m_name;
};

class Peer {
public:
    // The peer has not been started: somebody else is to do that, with Arguments in front of the script's own.
    Peer(const std::filesystem::path& scratch, const PeerRole& role);
    Peer(const std::filesystem::path& scratch, const PeerRole& role, const Texts& arguments);
    // Waits for the script to end.
    ~Peer();

    Texts Arguments() const;
    // The same as one text.
    std::u16string Parameters() const;

    // All that the peer has reported, once that is at least `count` texts.
    Texts AwaitReports(std::size_t count) const;

    // For scripts.
    static void Report(std::u16string_view text);
    // Runs the event loop until the test is done with the peer.
    static void Serve();
    // Ends the process without any cleaning up.
    [[noreturn]] static void Crash();

private:
    Texts Reports() const;

    const PeerRole& m_role;
    std::filesystem::path m_mailbox;
};
