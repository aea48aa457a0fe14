// The profile in an ini file. It reads code page 932, UTF-8 and UTF-16, with or without a byte-order mark, and lines
// that end in CR LF, LF or CR.
#pragma once

#include "base/ini_text.h"
#include "base/profile.h"

#include <functional>
#include <optional>

class IniProfile : public Profile {
public:
    explicit IniProfile(QString path);

    qint32 GetInt(const QString& section, const QString& key, qint32 fallback) const override;
    StoredText GetString(const QString& section, const QString& key, const StoredText& fallback = {}) const override;
    void WriteInt(const QString& section, const QString& key, qint32 value) override;
    void WriteString(const QString& section, const QString& key, const StoredText& value) override;
    void DeleteValue(const QString& section, const QString& key) override;
    void DeleteSection(const QString& section) override;
    bool Flush() override;

    // The file as it was opened is no text. Its settings read as their defaults, and the file is kept whole under
    // KeptAsidePath() before it is first written.
    bool IsUnreadable() const { return m_unreadable; }
    QString KeptAsidePath() const;
    // Copies a file that is no text aside at once, so that the user can be told where it is. Where no copy can be made,
    // as in a full or read-only folder, the file is left as it is. The path of the copy, or nothing.
    std::optional<QString> KeepAside();
    // The file is there but cannot be opened: a file that the user may not read, a folder, a pipe. Its settings read as
    // their defaults, and it is left as it is.
    bool CannotBeOpened() const { return m_cannotBeOpened; }
    bool IsLeftAlone() const override { return m_cannotBeOpened || m_notKeptAside; }

private:
    // Also told whether the text keeps bytes, which a change may end.
    using Change = std::function<void(IniText&, bool& keepsBytes)>;
    void Apply(Change change);

    QString m_path;
    bool m_unreadable = false;
    bool m_cannotBeOpened = false;
    bool m_notKeptAside = false;
    QByteArray m_keptAside;  // what has been copied aside already
    // Whether its text holds bytes that read as no character as units of their own, as a file in the code page does.
    // In a file in UTF-16 every unit is itself.
    bool m_keepsBytes = true;
    IniText m_text;
    std::vector<Change> m_unsaved;  // applied to the file as it is by then, since another instance may write it too
};
