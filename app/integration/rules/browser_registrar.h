// Makes the program the system's default browser, and takes that back.
#pragma once

#include "app/integration/rules/program.h"
#include "platform/registry.h"

class CBrowserRegistrar {
public:
    CBrowserRegistrar(platform::Registry& registry, Program program);

    bool IsDefaultBrowser() const;
    // Switching it off changes nothing while another program is the default browser.
    void SetDefaultBrowser(bool on);

    // Makes the verb the file type's default one. With a command, the verb is first defined to run it.
    bool RegisterVerb(const std::u16string& type, const std::u16string& verb, const std::u16string& command);
    bool IsDefaultVerb(const std::u16string& type, const std::u16string& verb) const;

private:
    void Register();
    void Unregister();

    platform::Registry& m_registry;
    Program m_program;
};
