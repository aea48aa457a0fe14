// What the system knows of our bookmark files: which program opens them, and the class of their documents.
#pragma once

#include "app/integration/rules/program.h"
#include "platform/registry.h"

class BookmarkFileType {
public:
    static constexpr char16_t kClassId[] = u"{6B1D5C42-93E7-4A0F-B8D6-2F47C1A9E350}";

    BookmarkFileType(platform::Registry& registry, Program program);

    bool Associate();
    // An extension that another program has taken since stays with that one.
    bool Unassociate();

    // Tells the system which program serves the class. Nothing to do where there are no such servers.
    void RegisterServer();

    // The file named by the command with which the shell asks a running program to open one.
    static std::optional<std::u16string> FileInOpenCommand(std::u16string_view command);

private:
    struct DefaultValue {
        std::u16string key;
        std::u16string text;
    };

    bool Write(std::initializer_list<DefaultValue> values);

    platform::Registry& m_registry;
    Program m_program;
};
