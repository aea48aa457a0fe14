// Every reader of input from outside, as a function that takes any bytes and must neither crash nor hang.
#pragma once

#include "tests/support/document_fixture.h"

#include <span>

struct Reader {
    const char* name;  // also that of its folder in cases/
    void (*read)(DocumentFixture& fixture, const QByteArray& input);
};

std::span<const Reader> Readers();
