// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/code_page_932.h"

#include <utility>

namespace web {
namespace {

// Inverts a decoder's table once, in the constructor, so that decoding and encoding are plain
// lookups that change nothing afterwards. This helper tells by the lead byte which units the
// constructor leaves to its second pass, as 0xED40 >> 8 is 0xED. An empty optional means that the
// table has no such unit or character.
bool isNecSelectedIbmRow(unsigned unit) {
    const unsigned lead = unit >> 8;
    return lead == 0xED || lead == 0xEE;
}

}  // namespace

DecoderCodePage932::DecoderCodePage932(DecoderTable decoded)
    : decoded_(std::move(decoded)), units_(kDecoderTableSize, 0), encoded_(kDecoderTableSize) {
    // Pads a short table with "no character" and cuts a long one, so that any index below
    // kDecoderTableSize is valid.
    decoded_.resize(kDecoderTableSize, 0);
    // The NEC-selected IBM rows last, so that they take only what no other
    // unit holds.
    for (const bool necRows : {false, true}) {
        for (unsigned unit = 0; unit < kDecoderTableSize; ++unit) {
            const char16_t character = decoded_[unit];
            const bool wanted = unit == 0 || character != 0;  // the NUL byte is a character too
            // Units are tried in ascending order and the first to claim a character keeps it. Were
            // one character at both 0xED40 and 0xFA5C, the first pass would store 0xFA5C and the
            // second would find it taken.
            if (!wanted || isNecSelectedIbmRow(unit) != necRows || encoded_[character]) {
                continue;
            }
            units_[character] = static_cast<char16_t>(unit);
            encoded_[character] = true;
        }
    }
}

std::optional<char16_t> DecoderCodePage932::decode(std::string_view unit) const {
    unsigned index = 0;
    if (unit.size() == 1) {
        index = static_cast<unsigned char>(unit[0]);
    } else if (unit.size() == 2) {
        // The casts keep bytes from 0x80 up from turning negative where char is signed: 0x82 and
        // 0xA0 give 0x82A0.
        index = static_cast<unsigned char>(unit[0]) << 8 | static_cast<unsigned char>(unit[1]);
        if (index < 0x100) {
            return std::nullopt;  // a pair that starts with a NUL byte
        }
    } else {
        return std::nullopt;
    }
    const char16_t character = decoded_[index];
    if (character == 0 && index != 0) {
        return std::nullopt;
    }
    return character;
}

std::optional<std::string> DecoderCodePage932::encode(char32_t character) const {
    // The range check must come first, as char32_t can exceed the table. encoded_ is asked because
    // a unit of 0 is valid for NUL.
    if (character >= kDecoderTableSize || !encoded_[character]) {
        return std::nullopt;
    }
    const unsigned unit = units_[character];
    if (unit < 0x100) {
        return std::string(1, static_cast<char>(unit));
    }
    return std::string{static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
}

}  // namespace web
