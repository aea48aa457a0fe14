#include "platform/single_instance.h"

#include "tests/platform/harness/peer.h"

using platform::SingleInstance;

namespace {

using SingleInstanceTest = PlatformTest;

constexpr char16_t kName[] = u"quillmere-test";

const PeerRole kSecondStart(u"second-start", [](const Texts& arguments) {
    SingleInstance instance(kName);
    Peer::Report(instance.IsFirst() ? u"first" : u"second");
    for (const std::u16string& argument : arguments)
        Peer::Report(instance.HandOver(argument) == platform::HandOverResult::Taken ? u"taken" : u"not taken");
});

const PeerRole kCrashing(u"crashing", [](const Texts&) {
    SingleInstance instance(kName);
    Peer::Report(instance.IsFirst() ? u"first" : u"second");
    Peer::Serve();
    Peer::Crash();
});

}  // namespace

TEST_F(SingleInstanceTest, ASecondProcessHandsItsArgumentsOverWhole)
{
    const Texts arguments = {u"http://a.test/?q=1", u"", u"表 示.kbm", u"😀〜", std::u16string(9000, u'x')};
    SingleInstance instance(kName);
    ASSERT_TRUE(instance.IsFirst());
    EXPECT_TRUE(SingleInstance(u"another-program").IsFirst());
    Texts received;
    instance.Listen([&](const std::u16string& argument) { received.push_back(argument); });

    const Peer peer(m_folder, kSecondStart, arguments);
    EXPECT_EQ(peer.AwaitReports(6), (Texts{u"second", u"taken", u"taken", u"taken", u"taken", u"taken"}));
    EXPECT_EQ(received, arguments);
}

TEST_F(SingleInstanceTest, AnArgumentThatComesDuringTheStartIsKept)
{
    SingleInstance instance(kName);
    const Peer peer(m_folder, kSecondStart, {u"early"});
    peer.AwaitReports(1);

    Texts received;
    instance.Listen([&](const std::u16string& argument) { received.push_back(argument); });
    EXPECT_TRUE(WaitUntil([&] { return !received.empty(); }));
    EXPECT_EQ(peer.AwaitReports(2).back(), u"taken");
    EXPECT_EQ(received, Texts{u"early"});
}

TEST_F(SingleInstanceTest, ACrashLeavesNothingInTheWay)
{
    {
        const Peer peer(m_folder, kCrashing, {});
        ASSERT_EQ(peer.AwaitReports(1), Texts{u"first"});
        EXPECT_FALSE(SingleInstance(kName).IsFirst());
    }
    ASSERT_TRUE(WaitUntil([] { return SingleInstance(kName).IsFirst(); }));

    SingleInstance instance(kName);
    instance.Listen([](const std::u16string&) {});
    EXPECT_EQ(Peer(m_folder, kSecondStart, {u"x"}).AwaitReports(2), (Texts{u"second", u"taken"}));
}
