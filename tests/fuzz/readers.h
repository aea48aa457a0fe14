// Every reader of input from outside, as a function that takes any bytes and must neither crash nor hang.
#pragma once

#include <QByteArray>

#include <span>

struct Reader {
    const char* name;  // also that of its folder in cases/
    void (*read)(const QByteArray& input);
};

std::span<const Reader> Readers();
