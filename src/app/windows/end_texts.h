// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "board/form.h"
#include "board/services.h"
#include "game/tips.h"

namespace app {

// Measures, once before the game, the texts the end of a game shows: the
// banner's two captions and every tip, in their labels' fonts. Measuring
// loads their glyphs, which under Wine took several milliseconds of the end's
// tick the first time, while the ticks due behind it waited.
inline void measureTheEndsTexts(const board::TextMetrics& metrics, const board::Form& form) {
    const board::Font& banner = form.Toku[11].style().font;
    metrics.size(form.Toku[11].caption(), banner);
    metrics.size(u"削減成功", banner);
    const board::Font& tip = form.Toku[8].style().font;
    for (int k = 0; k < game::kTipCount; ++k) {
        metrics.size(std::u16string(game::tip(k)), tip);
    }
}

}  // namespace app
