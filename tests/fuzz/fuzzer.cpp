// Hands libFuzzer's inputs to the reader that QUILLMERE_READER names.
#include "readers.h"
#include "tests/support/sandbox.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    static const Sandbox sandbox;
    static const auto reader =
        std::ranges::find_if(Readers(), [](const Reader& r) { return qgetenv("QUILLMERE_READER") == r.name; });
    if (reader == Readers().end())
        qFatal("QUILLMERE_READER names no reader");
    // One document serves all inputs. It is never ended, since it could not save itself while the process exits;
    // its files go with the sandbox.
    static DocumentFixture* const fixture = [] {
        qputenv("TMPDIR", QFile::encodeName(sandbox.Home()));
        return new DocumentFixture;
    }();
    fixture->messages.texts.clear();
    reader->read(*fixture, QByteArray(data, qsizetype(size)));
    return 0;
}
