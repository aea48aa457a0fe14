// Names that nobody can guess: the hosts of local documents and the secret addresses of the files that they show.
#pragma once

#include <QRandomGenerator>
#include <QString>

// Hex digits of `words` random 64-bit numbers from the system's source.
inline QString RandomHex(int words)
{
    QString text;
    for (int i = 0; i < words; ++i)
        text += QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
    return text;
}
