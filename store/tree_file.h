// A bookmark tree as a file of its own: the bookmark file and the history are each one tree under its header.
#pragma once

#include <QString>

class LinkTree;
class MessageBoxes;
struct ArchiveHeader;
enum class WriteStep;
enum class Readers;

// Writes a tree under its header as one whole file, under a wait cursor, so that a failed write leaves the old file.
bool WriteTreeFile(const LinkTree& tree, const ArchiveHeader& header, const QString& path, MessageBoxes& messages,
                   QString* error, WriteStep* failedStep = nullptr, Readers readers = {});
