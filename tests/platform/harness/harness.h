// What the platform layer's tests stand on. Each side implements it in its own harness.cpp, along with `main`.
#pragma once

#include "platform/registry.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using Texts = std::vector<std::u16string>;

// Gives a test an empty folder, and a user of its own whose registry and settings start empty.
class PlatformTest : public testing::Test {
    struct User;
    static std::shared_ptr<User> MakeUser();
    static std::filesystem::path FolderOf(const User& user);

    const std::shared_ptr<User> m_user = MakeUser();

protected:
    const std::filesystem::path m_folder = FolderOf(*m_user);
    platform::Registry m_registry;
};

// Handles the events that are waiting.
void ProcessEvents();

// Runs the event loop until the condition holds. False when it still does not after a long while.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

// Runs the tests, or the peer that the arguments ask for. They do not include the program's name.
int RunTestProgram(int argc, char** argv, const Texts& arguments);

// A missing file reads as empty.
std::string ReadFile(const std::filesystem::path& path);
// Makes the folder if need be.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
