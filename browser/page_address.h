// What the tabs read out of addresses.
#pragma once

#include <QString>

#include <optional>

// The directory above the address; nothing at the top of a site.
std::optional<QString> ParentAddress(QString url);

struct LocalTarget {
    QString file;
    QString parameters;

    bool operator==(const LocalTarget&) const = default;
};

// The local file or program that a favorite names, such as `"/opt/tool" --fast`. Nothing when the address is one for a
// tab: a remote one, or a local HTML file.
std::optional<LocalTarget> LocalTargetOf(const QString& address);
