// The user's choices of programs by media type, in the "mimeapps.list" files.
#pragma once

#include <QByteArrayList>

namespace platform {

// A choice is a list of desktop entries in which the first one that is installed wins. So putting ours in front and
// taking it out again gives the earlier choice back, and nothing has to be remembered.
bool PutFirstInMimeApps(const QByteArray& entry, const QByteArrayList& mediaTypes);
bool RemoveFromMimeApps(const QByteArray& entry, const QByteArrayList& mediaTypes);

// Empty when the user has made no choice.
QByteArray FirstInMimeApps(const QByteArray& mediaType);

}  // namespace platform
