// The open bookmark file: its path, whether the favorites have changed since it was read or written, and the reading
// and writing of the favorites with every question and message that belongs to that.
#pragma once

#include "store/document_peers.h"

#include <QObject>

#include <functional>
#include <memory>

class CDragSourceTag;
class CPropertyStore;
class ItemOpener;
class LinkTree;
class LinkTreeEx;
class MessageBoxes;
struct ArchiveHeader;
enum class WriteStep;
enum class Readers;

inline const QString kBookmarkExtension = QStringLiteral(".kbm");

// Writes a tree under its header as one whole file, under a wait cursor. The history is written the same way.
bool WriteTreeFile(const LinkTree& tree, const ArchiveHeader& header, const QString& path, MessageBoxes& messages,
                   QString* error, WriteStep* failedStep = nullptr, Readers readers = {});

class BookmarkFile : public QObject {
    Q_OBJECT

public:
    // All of them outlive the file.
    struct Services {
        LinkTreeEx& favorites;
        const CPropertyStore& settings;
        CDragSourceTag& sourceTag;
        MessageBoxes& messages;
        DocumentDialogs& dialogs;
        CurrentItemView& favoriteView;
        // Puts the first proxy entry of an opened file into effect.
        ItemOpener& opener;
    };

    // Untitled, and the favorites are left as they are until OnNewDocument or OnOpenDocument.
    explicit BookmarkFile(const Services& services);
    // Waits for a file that is still being read ahead.
    ~BookmarkFile() override;

    // Empty while the favorites are untitled.
    const QString& GetPathName() const { return m_path; }
    bool IsModified() const { return m_modified; }
    // Saves at once when that is allowed here and the user has asked for it at every change.
    void SetModified(bool modified = true, bool allowSave = true);
    // To be asked before the favorites are replaced or the program ends. False when that must not go ahead.
    [[nodiscard]] bool SaveModified();
    bool Save();
    bool SaveAs();
    // For when nobody can be asked or told. Modified favorites that have no file, or one that cannot be written, go
    // into a new file in the user's data folder.
    void SaveUnattended();
    // These two replace the favorites without asking. Failures have been reported.
    void OnNewDocument();
    // With `readAhead`, what ReadAhead has read of the same, unchanged file is taken; any other open drops it.
    bool OnOpenDocument(const QString& path, bool readAhead = false);

    // Starts to read and parse the file on a thread of its own, so that opening it later costs less. Whatever the
    // outcome, nothing is shown and nothing is changed until it is opened.
    void ReadAhead(const QString& path);
    void DropReadAhead();

signals:
    // The favorites have been replaced: the views, the bars and the favorites menu are to be brought up to date.
    void FavoritesReplaced();
    // A bookmark file was opened or saved under this path; it belongs at the top of the recent files.
    void FileUsed(const QString& path);

private:
    // Makes the favorites untitled and has `fill` give them their new content.
    void ReplaceFavorites(const std::function<void()>& fill);
    struct ReadAheadFile;
    bool ReadFavorites(const QByteArray& bytes, ReadAheadFile* ahead);
    bool SaveTo(const QString& path);
    bool TrySaveTo(const QString& path, QString* error = nullptr);
    bool ReportFailedSave(const QString& error);
    void SetPathName(const QString& path);

    Services m_services;
    QString m_path;
    bool m_modified = false;
    bool m_busyWithFile = false;  // while one is opened or saved, a change does not save
    std::unique_ptr<ReadAheadFile> m_readAhead;
};
