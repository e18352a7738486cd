// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/code_page_932_dump.h"

#include <cstdio>
#include <string>

#include "ranking/windows_cp932.h"
#include "support/code_page_932_cases.h"
#include "support/text.h"

namespace testing_support {
namespace {

// Writes one line per conversion in a fixed order: table rows, single UTF-16 units, then byte
// sequences. Text appears as hex units, so lone surrogates and control codes stay visible and the
// printouts compare line by line.
std::string unitsOf(std::u16string_view text) {
    std::string units;
    char buffer[8];
    for (const char16_t unit : text) {
        // At most a space, four digits and the terminating zero: 6 of the 8 bytes.
        std::snprintf(buffer, sizeof buffer, "%s%04X", units.empty() ? "" : " ",
                      static_cast<unsigned>(unit));
        units += buffer;
    }
    return units;
}

}  // namespace

void dumpCodePage932(const board::CodePage932& platform, std::ostream& out) {
    // Both directions are printed for each row, whatever its Way, since nothing is expected here.
    for (const CodePage932Case& c : kCodePage932Cases) {
        out << "table " << c.name << ": writes " << hexOf(ranking::windowsEncode(c.text, platform))
            << ", reads " << unitsOf(ranking::windowsDecode(fromHex(c.hex), platform)) << '\n';
    }
    // Every character alone (a surrogate alone is one too: a lone half).
    for (char32_t character = 0; character <= 0xFFFF; ++character) {
        // The counter is wider than char16_t, which would wrap from FFFF to 0 and never end the
        // loop.
        const std::u16string text(1, static_cast<char16_t>(character));
        out << "writes " << unitsOf(text) << ' ' << hexOf(ranking::windowsEncode(text, platform))
            << '\n';
    }
    for (int first = 0; first <= 0xFF; ++first) {
        // Built by count, so byte 00 gives a string of length one, not an empty one.
        const std::string one(1, static_cast<char>(first));
        out << "reads " << hexOf(one) << ' ' << unitsOf(ranking::windowsDecode(one, platform))
            << '\n';
        for (int second = 0; second <= 0xFF; ++second) {
            const std::string two = one + static_cast<char>(second);
            out << "reads " << hexOf(two) << ' ' << unitsOf(ranking::windowsDecode(two, platform))
                << '\n';
        }
    }
}

}  // namespace testing_support
