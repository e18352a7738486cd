// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "board/form.h"
#include "board/layout.h"
#include "board/services.h"
#include "game/game_end.h"
#include "game/tips.h"

namespace app {

// Measures, once before the game, the texts the end of a game shows: the
// banner's two captions and every tip, in their labels' fonts. Measuring
// loads their glyphs, which under Wine took several milliseconds of the end's
// tick the first time, while the ticks due behind it waited.
inline void measureTheEndsTexts(const board::TextMetrics& metrics, const board::Form& form) {
    const board::Font& banner = form.Toku[board::layout::kTokuEndBanner].style().font;
    metrics.size(form.Toku[board::layout::kTokuEndBanner].caption(), banner);
    metrics.size(std::u16string(game::kSuccessBanner), banner);
    const board::Font& tip = form.Toku[board::layout::kTokuTip].style().font;
    for (int k = 0; k < game::kTipCount; ++k) {
        metrics.size(std::u16string(game::tip(k)), tip);
    }
}

}  // namespace app
