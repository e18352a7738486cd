// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/canvas_text_metrics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/layout.h"
#include "scene/drawing_list.h"
#include "web/canvas_font.h"
#include "web/page_bridge.h"

namespace {

// Measures captions and lines through the page's canvas and turns the CSS pixels it reports into
// twips. The caption and single-line measurements share one helper that asks the page about one
// line at a time, while the per-position advances make a bridge call of their own. All of them
// build the CSS font from the same point-to-pixel conversion, so their results agree on face and
// size. Nothing is kept between calls.
constexpr double kTwipsPerPixel = board::layout::kTwipsPerPixel;

struct Measured {
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

Measured measured(std::u16string_view text, const board::Font& font) {
    // PageText holds only a pointer and a length, so this string has to outlive the bridge call
    // below.
    const std::u16string css = web::cssFont(font, scene::fontPixels(font.points));
    std::array<double, 3> out{};
    // One line's advance and the font's ascent and descent, in CSS pixels.
    kelvora_measure(web::pageText(text), web::pageText(css), out.data());
    return {out[0], out[1], out[2]};
}

}  // namespace

namespace web {

board::SizeF CanvasTextMetrics::size(const std::u16string& caption, const board::Font& font) const {
    std::u16string_view rest = caption;
    double widest = 0;
    double height = 0;
    for (;;) {
        // On the last line end is npos and substr takes all that is left. An empty caption, or the
        // empty line after a final newline, is still measured, so "A\n" counts the height of two
        // lines.
        const std::size_t end = rest.find(u'\n');
        std::u16string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == u'\r') {
            line.remove_suffix(1);
        }
        const Measured each = measured(line, font);
        widest = std::max(widest, each.width);
        height += each.ascent + each.descent;
        if (end == std::u16string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    // Rounds the totals, not each line: two lines of 13.3 pixels make 26.6, so 27 pixels or 405
    // twips.
    return {std::round(widest) * kTwipsPerPixel, std::round(height) * kTwipsPerPixel};
}

board::LineExtent CanvasTextMetrics::measure(std::u16string_view text,
                                             const board::Font& font) const {
    // Trailing spaces add no width. A line of spaces alone becomes empty but is still measured for
    // its ascent and descent.
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    const Measured line = measured(text, font);
    return {line.width * kTwipsPerPixel, line.ascent * kTwipsPerPixel,
            line.descent * kTwipsPerPixel};
}

std::vector<double> CanvasTextMetrics::advances(std::u16string_view text,
                                                const board::Font& font) const {
    const std::u16string css = cssFont(font, scene::fontPixels(font.points));
    // The extra element is the position after the last code unit, so even empty text gives the
    // page one slot to fill.
    std::vector<double> at(text.size() + 1);
    // Where each position of the line lies, length + 1 values.
    kelvora_advances(pageText(text), pageText(css), at.data());
    for (double& x : at) {
        x *= kTwipsPerPixel;
    }
    return at;
}

}  // namespace web
