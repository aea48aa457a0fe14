// Suggestions under an edit that takes addresses.
#pragma once

#include <QStringList>

class LinkTreeSnapshot;
class QLineEdit;

// From now on the edit suggests visited addresses and local files while the user types; until then nothing is read or
// built. Choosing a suggestion puts it into the edit. `history` must outlive the edit; without one, only files are
// suggested.
void EnableAutoComplete(QLineEdit* edit, const LinkTreeSnapshot* history);

// The suggestions for a text: the files whose path starts with it, or else the visited addresses that do, with or
// without their scheme and "www.".
QStringList CompleteAddress(const QString& typed, const LinkTreeSnapshot* history);
