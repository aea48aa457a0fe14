#include "store/tree_file.h"

#include "base/files.h"
#include "base/message_boxes.h"
#include "store/archive.h"
#include "store/link_tree.h"

bool WriteTreeFile(const LinkTree& tree, const ArchiveHeader& header, const QString& path, MessageBoxes& messages,
                   QString* error, WriteStep* failedStep, Readers readers)
{
    const WaitCursor wait(messages);
    ArchiveWriter archive;
    archive.WriteHeader(header);
    tree.Serialize(archive);
    return ReplaceWholeFile(path, archive.Bytes(), error, failedStep, readers);
}
