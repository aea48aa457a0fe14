// The application's commands that change what the system knows of the program: the association of bookmark files, and
// cleaning the registry.
#pragma once

#include "app/integration/rules/bookmark_file_type.h"
#include "base/command_map.h"

class MessageBoxes;

class SystemIntegration {
public:
    SystemIntegration(platform::Registry& registry, MessageBoxes& messages);
    Q_DISABLE_COPY_MOVE(SystemIntegration)

    const CommandMap& Commands() const { return m_commands; }

    // For every normal start, so that the system finds the program wherever it has been moved.
    void RegisterDocumentServer() { m_fileType.RegisterServer(); }
    // All that a start for embedding or automation does. Answers the exit status.
    static int ServeEmbedded();

private:
    void OnAssociate();
    void OnUnassociate();
    void OnRegistryClean();
    void Report(bool done, const QString& success, const QString& failure);

    platform::Registry& m_registry;
    MessageBoxes& m_messages;
    BookmarkFileType m_fileType;
    CommandMap m_commands;
};
