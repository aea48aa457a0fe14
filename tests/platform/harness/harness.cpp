/*
 * Holds the parts of the test harness that are the same on each platform: waiting for a condition,
 * starting either a peer or the tests, and plain file access.
 */
#include "tests/platform/harness/harness.h"

#include "platform/process.h"
#include "tests/platform/harness/peer.h"

#include <fstream>
#include <thread>

bool WaitUntil(const std::function<bool()>& condition)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // Events are handled before each check, the first included, so a condition that depends on a
    // waiting event can hold without any sleep.
    for (ProcessEvents(); !condition(); ProcessEvents()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

int RunTestProgram(int argc, char** argv, const Texts& arguments)
{
    if (platform::InitializeProcess() != platform::StartUp::Ready)
        return EXIT_FAILURE;
    // A peer is this same program, so its role is played before the test framework starts.
    // Otherwise it would run all the tests again.
    if (PeerRole::PlayIfAsked(arguments))
        return EXIT_SUCCESS;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
