// The application's settings by section and key, kept in an ini file or in the registry.
#pragma once

#include "base/code_page.h"

#include <QString>

// Section and key names match without regard to case. What is written is read back at once and stored by Flush.
// Texts keep the bytes that an ini file in the code page held, as a record's texts do, until they are changed.
class Profile {
public:
    virtual ~Profile() = default;

    virtual qint32 GetInt(const QString& section, const QString& key, qint32 fallback) const = 0;
    virtual StoredText GetString(const QString& section, const QString& key, const StoredText& fallback = {}) const = 0;
    virtual void WriteInt(const QString& section, const QString& key, qint32 value) = 0;
    virtual void WriteString(const QString& section, const QString& key, const StoredText& value) = 0;
    virtual void DeleteValue(const QString& section, const QString& key) = 0;
    virtual void DeleteSection(const QString& section) = 0;

    // Stores all changes or none. After a failure they are still held, for the next try.
    [[nodiscard]] virtual bool Flush() = 0;
    // Whether the store could not be opened at all, and is left as it is: the user was told so at the start, and a
    // Flush, which then fails, needs no other word.
    virtual bool IsLeftAlone() const = 0;
};
