// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakes.h"

#include <algorithm>
#include <cmath>

namespace testing_support {

// Gives the game repeatable draws, dialog answers and text sizes. Draws and answers come from
// queues filled by the test, front first, with a fixed fallback once a queue is empty. Reseeding
// is only recorded: it changes neither the queue nor the generator, so draws never depend on the
// clock.
void ScriptedRandom::reseed(std::int64_t clockMs) {
    ++reseeds;
    lastReseedClock = clockMs;
}

float ScriptedRandom::draw() {
    ++draws;
    if (!script_.empty()) {
        const float r = script_.front();
        script_.pop_front();
        return r;
    }
    // xorshift64*: 24 bits give a float in [0, 1).
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24, never 1.
    const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1Dull) >> 40;
    return static_cast<float>(bits) * 0x1p-24f;
}

void ScriptedRandom::script(std::initializer_list<float> values) {
    script_.insert(script_.end(), values);
}

// pick(1, 4) queues 0.375, and 0.375 * 4 = 1.5 truncates to 1.
void ScriptedRandom::pick(int k, int n) {
    // The middle of the k-th of n equal bands.
    script_.push_back((static_cast<float>(k) + 0.5f) / static_cast<float>(n));
}

int FakeDialogs::message(const std::u16string& text, board::MessageButtons buttons,
                         const std::u16string& title) {
    shown.push_back({ShownDialog::Message, text, title, buttons});
    // A copy, because whileOpen may open another dialog, and growing the vector would invalidate a
    // reference.
    const ShownDialog seen = shown.back();
    if (whileOpen) {
        whileOpen(seen);
    }
    if (buttons == board::MessageButtons::Ok) {
        return board::AnswerOk;
    }
    // Checked after whileOpen, so the callback can still queue this answer.
    if (answers.empty()) {
        return board::AnswerNo;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::u16string FakeDialogs::input(const std::u16string& prompt, const std::u16string& title) {
    shown.push_back({ShownDialog::Input, prompt, title, board::MessageButtons::Ok});
    const ShownDialog seen = shown.back();
    if (whileOpen) {
        whileOpen(seen);
    }
    if (names.empty()) {
        return {};
    }
    const std::u16string name = names.front();
    names.pop_front();
    return name;
}

board::SizeF FixedMetrics::size(const std::u16string& caption, const board::Font& font) const {
    const double em = font.points * 20.0;
    double width = 0;
    for (const char16_t u : caption) {
        // Counts UTF-16 units, so a surrogate pair measures two full-width characters.
        const bool half = u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F);
        width += half ? em / 2 : em;
    }
    return {width, em};
}

}  // namespace testing_support
