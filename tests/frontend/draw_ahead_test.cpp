// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/draw_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/wiring.h"
#include "board/layout.h"
#include "game/game_end.h"
#include "game/tips.h"
#include "support/harness.h"

namespace {

namespace layout = board::layout;

// Notes every text it is asked to measure.
struct NotingMetrics : board::TextMetrics {
    board::SizeF size(const std::u16string& caption, const board::Font& font) const override {
        measured.push_back({caption, font});
        return {100, 100};
    }
    mutable std::vector<std::pair<std::u16string, board::Font>> measured;
};

bool has(const std::vector<frontend::TextAhead>& texts, std::u16string_view text,
         const board::Font& font) {
    return std::any_of(texts.begin(), texts.end(), [&](const frontend::TextAhead& t) {
        return t.text == text && t.style.font == font;
    });
}

// Everything the game shows later is drawn ahead, as its label will show it:
// the end's banner and every tip, the bonus captions, and the digits in the
// fonts of the time box and of the score board.
TEST(DrawAhead, ListsEveryCaptionShownLaterAndTheDigitsOfEveryNumberFont) {
    testing_support::Harness harness;
    const board::Form& form = harness.form();
    const std::vector<frontend::TextAhead> texts =
        frontend::textsToDrawAhead(form, app::captionsShownLater(form));
    const board::Label& banner = form.Toku[layout::kTokuEndBanner];
    EXPECT_TRUE(has(texts, game::kSuccessBanner, banner.style().font));
    for (int k = 0; k < game::kTipCount; ++k) {
        EXPECT_TRUE(has(texts, game::tip(k), form.Toku[layout::kTokuTip].style().font)) << k;
    }
    EXPECT_TRUE(has(texts, u"10Co2", form.Gas[6].style().font));
    const std::u16string digits = u"0123456789-.";
    EXPECT_TRUE(has(texts, digits, form.Time.style().font));
    EXPECT_TRUE(has(texts, digits, form.Toku[layout::kTokuNetScore].style().font));
    // The tip keeps its label's box, which it breaks into lines at.
    const auto tip = std::find_if(texts.begin(), texts.end(), [](const frontend::TextAhead& t) {
        return t.text == game::tip(0);
    });
    ASSERT_NE(tip, texts.end());
    EXPECT_EQ(tip->box, form.Toku[layout::kTokuTip].rect());
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [&](const frontend::TextAhead& t) { return t.text == digits; }),
              2);  // the time box's font and the scores' one
}

TEST(DrawAhead, MeasuringAheadMeasuresEachTextInItsFont) {
    testing_support::Harness harness;
    const std::vector<frontend::TextAhead> texts =
        frontend::textsToDrawAhead(harness.form(), app::captionsShownLater(harness.form()));
    NotingMetrics metrics;
    frontend::measureAhead(metrics, texts);
    ASSERT_EQ(metrics.measured.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(metrics.measured[i].first, texts[i].text);
        EXPECT_EQ(metrics.measured[i].second, texts[i].style.font);
    }
}

}  // namespace
