// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "board/font.h"
#include "board/services.h"

namespace scene {

// One line of text in a font as a front end draws it, in twips: how far it
// advances (trailing spaces left out) and the room its line takes above and
// below the baseline, for whichever installed faces end up drawing it.
struct LineExtent {
    double width = 0;
    double ascent = 0;
    double descent = 0;

    bool operator==(const LineExtent&) const = default;
    double height() const { return ascent + descent; }
};

// What breaking captions into lines asks of a front end: the extent of one
// line of text in one of the game's fonts, unrounded.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual LineExtent measure(std::u16string_view text, const board::Font& font) const = 0;
    // Optional, to break long captions quickly: where each position of `text`
    // lies on one line of it, from 0 at its start (text.size() + 1 values, in
    // twips; a position between spaces counts them). The default gives none,
    // and breaking then measures each candidate line instead.
    virtual std::vector<double> advances(std::u16string_view text, const board::Font& font) const {
        (void)text;
        (void)font;
        return {};
    }
};

// A measure from the board's text metrics alone (whole sizes, no baseline of
// its own: the text's line is its measured height, its baseline at the
// bottom). Enough for a front end that draws each line from its top.
class MetricsMeasure : public TextMeasure {
  public:
    explicit MetricsMeasure(const board::TextMetrics& metrics) : metrics_(metrics) {}
    LineExtent measure(std::u16string_view text, const board::Font& font) const override;

  private:
    const board::TextMetrics& metrics_;
};

}  // namespace scene
