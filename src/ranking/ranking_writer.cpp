// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_record.h"
#include "ranking/windows_cp932.h"

namespace ranking {
namespace {

// The name as the layout can hold it. A double quote is doubled, as quoted
// fields usually escape it, and reads back as one. A control character (a
// line break above all) would break the one-record-a-line layout, so it is
// written as a space: the nearest thing a line of text can hold.
std::u16string nameAsWritten(const std::u16string& name) {
    std::u16string out;
    out.reserve(name.size());
    for (const char16_t c : name) {
        if (c == u'"') {
            out += u"\"\"";
        } else if (c < 0x20 || c == 0x7F) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string recordOf(std::int16_t score, const std::u16string& name,
                     const board::CodePage932& codePage) {
    std::string record = std::to_string(score);
    record += ",\"";
    record += windowsEncode(nameAsWritten(name), codePage);
    record += "\"\r\n";
    return record;
}

}  // namespace ranking
