// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/font.h"
#include "support/fakes.h"

namespace scene_test {

// Half-width characters 0.5 em wide, full-width ones 1 em, an em of 20 twips
// per point, the baseline 0.8 em down a line of 1 em; it counts its calls.
class FixedMeasure : public testing_support::FixedMetrics {
  public:
    board::LineExtent measure(std::u16string_view text, const board::Font& font) const override {
        ++calls;
        const double em = font.points * 20.0;
        double width = 0;
        for (const char16_t u : text) {
            const bool half = u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F);
            width += half ? em / 2 : em;
        }
        return {width, em * 0.8, em * 0.2};
    }
    mutable int calls = 0;
};

// The same, and where each position of a text lies, as one layout of it gives.
class AdvancingMeasure : public FixedMeasure {
  public:
    std::vector<double> advances(std::u16string_view text, const board::Font& font) const override {
        std::vector<double> at{0};
        for (std::size_t i = 0; i < text.size(); ++i) {
            at.push_back(at.back() + FixedMeasure::measure(text.substr(i, 1), font).width);
        }
        return at;
    }
};

// A caption's lines written as one text with "|" between the lines.
std::u16string joined(const std::vector<std::u16string>& lines);

}  // namespace scene_test
