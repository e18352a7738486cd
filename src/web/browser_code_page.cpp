// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include "web/code_page_932.h"

namespace web {
namespace {

// Fills `table` (kDecoderTableSize units) from the browser's decoder: every
// single byte and every lead byte with every byte that may trail it, each
// decoded on its own; a unit that raises an error, or that gives more than one
// character, makes none.
// clang-format off
EM_JS(void, fillFromTheDecoder, (char16_t* table), {
    const decoder = new TextDecoder("shift_jis", {fatal: true});
    const base = table >> 1;
    const read = function(bytes, at) {
        try {
            const text = decoder.decode(bytes);
            if (text.length === 1) {
                HEAPU16[base + at] = text.charCodeAt(0);
            }
        } catch (e) {
        }
    };
    for (let byte = 0; byte < 0x100; ++byte) {
        read(new Uint8Array([byte]), byte);
    }
    for (let lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead < 0xE0) {
            continue;
        }
        for (let trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail !== 0x7F) {
                read(new Uint8Array([lead, trail]), (lead << 8) | trail);
            }
        }
    }
});
// clang-format on

}  // namespace

DecoderTable browserDecoderTable() {
    DecoderTable table(kDecoderTableSize, 0);
    fillFromTheDecoder(table.data());
    return table;
}

}  // namespace web
