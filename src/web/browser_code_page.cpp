// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/code_page_932.h"
#include "web/page_bridge.h"

namespace web {

// Sizes the table before the page fills it, because the call passes no length.
DecoderTable browserDecoderTable() {
    DecoderTable table(kDecoderTableSize, 0);
    kelvora_fill_from_decoder(table.data());
    return table;
}

}  // namespace web
