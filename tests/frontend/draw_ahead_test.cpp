// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/draw_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "board/layout.h"
#include "game/game_end.h"
#include "game/tips.h"
#include "support/harness.h"
#include "support/text.h"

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

// Each caption drawn ahead becomes the very item the board's paint builds
// once its label shows it: the same place, the box an autosized label takes
// (measured when drawn), the same lines and the same look, which is what a
// front end keeps the picture drawn ahead by.
TEST(DrawAhead, EachCaptionBecomesTheItemItsLabelThenShows) {
    testing_support::Harness harness;
    board::Form& form = harness.form();
    const std::vector<board::LaterCaption> later = app::captionsShownLater(form);
    frontend::DrawAhead queue;
    queue.add(form, later);
    scene::BoardScene scene(harness.metrics);
    const scene::DeviceGeometry geometry(1.5, 1.0);
    int autoSized = 0;
    for (const board::LaterCaption& caption : later) {
        if (!caption.label) {
            continue;  // not drawn ahead
        }
        SCOPED_TRACE(testing_support::utf8(caption.caption));
        const std::optional<frontend::TextAhead> next = queue.next(harness.metrics);
        ASSERT_TRUE(next.has_value());
        const scene::Item ahead = frontend::itemAhead(scene, *next, geometry);
        auto& label = const_cast<board::Label&>(*caption.label);
        autoSized += label.style().autoSize ? 1 : 0;
        label.setCaption(caption.caption);
        label.setForeColor(caption.foreColor);
        label.setVisible(true);
        const std::optional<scene::Item> shown =
            scene::labelItem(label, scene.captions().lines(label), geometry);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(ahead.origin, shown->origin);
        EXPECT_EQ(ahead.area, shown->area);
        EXPECT_EQ(ahead.parts, shown->parts);
        EXPECT_EQ(ahead.look, shown->look);
    }
    EXPECT_GT(autoSized, 0);  // the bonus piece's label sizes itself
}

// The queue, fed captions of one of the board's labels: a fixed-size one
// (broken into lines at its width) or one that sizes itself to its caption.
struct QueueCase {
    const char* id;
    const char* name;
    std::vector<std::vector<std::u16string>> batches;  // each one add() of these captions
    bool autoSizedLabel;                               // the captions' label sizes itself
    std::vector<std::u16string> drawn;                 // what next() gives, in order
};

const std::u16string kDigits = u"0123456789-.";

const QueueCase kQueueCases[] = {
    {"NothingLater",
     "nothing shown later: the digits in the time box's font and the scores' one",
     {{}},
     false,
     {kDigits, kDigits}},
    {"CaptionsThenDigits",
     "captions first, in the order given, then the digits",
     {{u"a", u"b"}},
     false,
     {u"a", u"b", kDigits, kDigits}},
    {"SecondBatchAfterTheFirst",
     "a second batch follows the first, which it does not replace",
     {{u"a"}, {u"b"}},
     false,
     {u"a", kDigits, kDigits, u"b", kDigits, kDigits}},
    {"AutosizedLabel",
     "an autosized label's caption too",
     {{u"c"}},
     true,
     {u"c", kDigits, kDigits}},
};

void PrintTo(const QueueCase& c, std::ostream* out) {
    *out << c.name;
}

class DrawAheadQueue : public testing::TestWithParam<QueueCase> {};

TEST_P(DrawAheadQueue, GivesEachTextOnceInOrderWithAnAutosizedBoxMeasuredWhenTaken) {
    const QueueCase& c = GetParam();
    testing_support::Harness harness;
    board::Form& form = harness.form();
    int index = 0;
    while (index < form.Toku.size() && form.Toku[index].style().autoSize != c.autoSizedLabel) {
        ++index;
    }
    ASSERT_LT(index, form.Toku.size());
    const board::Label& label = form.Toku[index];
    const board::RectF labelBox = label.rect();

    frontend::DrawAhead queue;
    EXPECT_TRUE(queue.empty());
    for (const std::vector<std::u16string>& batch : c.batches) {
        std::vector<board::LaterCaption> later;
        for (const std::u16string& caption : batch) {
            later.push_back({&label, caption, 0x123456});
        }
        queue.add(form, later);
    }
    EXPECT_EQ(queue.size(), c.drawn.size());
    NotingMetrics metrics;
    for (std::size_t i = 0; i < c.drawn.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(queue.empty());
        const std::size_t measuredBefore = metrics.measured.size();
        const std::optional<frontend::TextAhead> next = queue.next(metrics);
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(next->text, c.drawn[i]);
        EXPECT_EQ(queue.size(), c.drawn.size() - i - 1);
        if (next->style.autoSize) {
            // Measured now, once, in its own font, and sized to that.
            ASSERT_EQ(metrics.measured.size(), measuredBefore + 1);
            EXPECT_EQ(metrics.measured.back().first, next->text);
            EXPECT_EQ(metrics.measured.back().second, next->style.font);
            EXPECT_EQ(next->box.width, 100);
            EXPECT_EQ(next->box.height, 100);
        } else {
            // Broken into lines at its label's box, as it was.
            EXPECT_EQ(metrics.measured.size(), measuredBefore);
            EXPECT_EQ(next->box, labelBox);
        }
        if (next->text != kDigits) {
            EXPECT_EQ(next->style.autoSize, c.autoSizedLabel);
            EXPECT_EQ(next->foreColor, 0x123456u);
            EXPECT_EQ(next->style.font, label.style().font);
        }
    }
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.next(metrics).has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawAheadQueue, testing::ValuesIn(kQueueCases),
                         [](const testing::TestParamInfo<QueueCase>& param) {
                             return param.param.id;
                         });

}  // namespace
