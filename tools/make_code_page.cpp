// Writes base/code_page_tables.h from the system's conversion, which is far too slow to use for every text and costs
// each run the time and memory to ask it for all the codes.
#include "platform/code_page.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr char16_t kNoCharacter = 0xFFFF;
// Kept apart from kNoCharacter because such a pair can still be read, though encoding its
// character gives other bytes.
constexpr char16_t kSecondCode = 0xFFFE;
// Row numbers must stay below this, as kRowOf is written with one byte per entry.
constexpr unsigned kNoRow = 0xFF;

// Only the characters that come back as the same bytes count.
char16_t CharacterOf(std::string_view code)
{
    const std::u16string text = platform::DecodeCp932(code);
    // Two bytes that are two characters of their own are no pair: 0x41 0x42 decodes to "AB", whose
    // size is 2.
    if (text.size() != 1 || text[0] == u'\uFFFD')
        return kNoCharacter;
    return platform::EncodeCp932(text) == code ? text[0] : kSecondCode;
}

void WriteRow(std::FILE* out, const char16_t* units, int count)
{
    // Twelve values to a line. For 256 values that makes 21 full lines and a last one of four,
    // which gets its line end after the loop.
    for (int i = 0; i < count; ++i)
        std::fprintf(out, "%s0x%04X,%s", i % 12 == 0 ? "    " : " ", unsigned(units[i]), i % 12 == 11 ? "\n" : "");
    if (count % 12 != 0)
        std::fprintf(out, "\n");
}

}  // namespace

int main()
{
    char16_t single[256];
    unsigned rowOf[256];
    std::vector<std::vector<char16_t>> rows;
    for (int lead = 0; lead < 256; ++lead) {
        const char code[] = {char(lead)};
        // The length is given because the array has no terminator and the byte itself may be zero.
        single[lead] = CharacterOf({code, 1});
        // The table of single bytes has no mark for a second code, so such a byte counts as no
        // character and is tried as a lead byte below.
        if (single[lead] == kSecondCode)
            single[lead] = kNoCharacter;
        rowOf[lead] = kNoRow;
        // A byte that stands alone begins no pair and keeps kNoRow.
        if (single[lead] != kNoCharacter)
            continue;
        std::vector<char16_t> row(256);
        bool any = false;
        for (int trail = 0; trail < 256; ++trail) {
            const char pair[] = {char(lead), char(trail)};
            row[trail] = CharacterOf({pair, 2});
            // A row is also kept when all it holds is kSecondCode.
            any = any || row[trail] != kNoCharacter;
        }
        if (any) {
            // Taken before the push, so the first row kept gets 0, its index in kPairs.
            rowOf[lead] = unsigned(rows.size());
            rows.push_back(std::move(row));
        }
    }

    // The path is relative, so run this from the folder that holds base. The old tables are cut
    // off only here, after all conversions are done.
    std::FILE* out = std::fopen("base/code_page_tables.h", "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Code page 932 as the system converts it, written by tools/make_code_page: build the target\n"
                      "// regenerate_code_page to write it anew. 0xFFFF stands for no character, 0xFFFE for a pair\n"
                      "// that reads as a character which is written with other bytes.\n"
                      "#pragma once\n\n#include <cstdint>\n\n// clang-format off\nnamespace cp932::tables {\n\n"
                      "// The character of each byte that stands alone.\n"
                      "inline constexpr char16_t kSingle[256] = {\n");
    WriteRow(out, single, 256);
    std::fprintf(out, "};\n\n// The row of kPairs that holds the pairs that each byte begins; 0xFF for none.\n"
                      "inline constexpr std::uint8_t kRowOf[256] = {\n");
    for (int lead = 0; lead < 256; ++lead)
        std::fprintf(out, "%s0x%02X,%s", lead % 16 == 0 ? "    " : " ", rowOf[lead], lead % 16 == 15 ? "\n" : "");
    std::fprintf(out,
                 "};\n\n// The character of each pair, by its second byte.\n"
                 "inline constexpr char16_t kPairs[%zu][256] = {\n",
                 rows.size());
    for (const std::vector<char16_t>& row : rows) {
        std::fprintf(out, "    {\n");
        WriteRow(out, row.data(), 256);
        std::fprintf(out, "    },\n");
    }
    std::fprintf(out, "};\n\n}  // namespace cp932::tables\n// clang-format on\n");
    // Closing writes out what is still buffered, so a failure here must reach the exit code.
    return std::fclose(out) == 0 ? 0 : 1;
}
