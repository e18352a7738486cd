// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/canvas_text_metrics.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "board/layout.h"
#include "scene/drawing_list.h"
#include "web/canvas_font.h"

namespace {

// One line's advance and the font's ascent and descent, in CSS pixels.
EM_JS(void, jsMeasure,
      (const char16_t* text, int length, const char16_t* font, int fontLength, double* out), {
          const m = Kelvora.measure(Kelvora.textOf(HEAPU16, text, length),
                                    Kelvora.textOf(HEAPU16, font, fontLength));
          HEAPF64[out >> 3] = m.width;
          HEAPF64[(out >> 3) + 1] = m.ascent;
          HEAPF64[(out >> 3) + 2] = m.descent;
      });
// Where each position of a line lies, length + 1 values.
EM_JS(void, jsAdvances,
      (const char16_t* text, int length, const char16_t* font, int fontLength, double* out), {
          const at = Kelvora.advances(Kelvora.textOf(HEAPU16, text, length),
                                      Kelvora.textOf(HEAPU16, font, fontLength));
          HEAPF64.set(at, out >> 3);
      });

constexpr double kTwipsPerPixel = board::layout::kTwipsPerPixel;

struct Measured {
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

// Measures at the board's own font size, before any fit or device ratio, so layout does not change
// with the size of the window. The results are unrounded pixels; the callers turn them into twips.
Measured measured(std::u16string_view text, const board::Font& font) {
    const std::u16string css = web::cssFont(font, scene::fontPixels(font.points));
    std::array<double, 3> out{};
    jsMeasure(text.data(), static_cast<int>(text.size()), css.data(), static_cast<int>(css.size()),
              out.data());
    return {out[0], out[1], out[2]};
}

}  // namespace

namespace web {

// Splits the caption at line feeds, takes the widest line as the width and adds up the line
// heights. An empty caption still runs the loop once and is one line high, and a line feed at the
// end adds an empty line with its height.
board::SizeF CanvasTextMetrics::size(const std::u16string& caption, const board::Font& font) const {
    std::u16string_view rest = caption;
    double widest = 0;
    double height = 0;
    for (;;) {
        // With no line feed left this is npos, and substr then takes all the rest.
        const std::size_t end = rest.find(u'\n');
        std::u16string_view line = rest.substr(0, end);
        // Drops the carriage return of a CR LF pair so that it is not measured as a character.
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
    // Rounded once, after adding up: two lines of 13.4 pixels make 26.8, so 27 pixels or 405
    // twips, where rounding each line first would give 26.
    return {std::round(widest) * kTwipsPerPixel, std::round(height) * kTwipsPerPixel};
}

// Leaves trailing spaces out of the width, and does not round. Text of nothing but spaces is
// measured as an empty line, which still gives the font's ascent and descent.
board::LineExtent CanvasTextMetrics::measure(std::u16string_view text,
                                             const board::Font& font) const {
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    const Measured line = measured(text, font);
    return {line.width * kTwipsPerPixel, line.ascent * kTwipsPerPixel,
            line.descent * kTwipsPerPixel};
}

// Gives the position before each UTF-16 unit and the one after the last, in twips. Trailing spaces
// are kept here, unlike in measure, so that every index into the text has its position.
std::vector<double> CanvasTextMetrics::advances(std::u16string_view text,
                                                const board::Font& font) const {
    const std::u16string css = cssFont(font, scene::fontPixels(font.points));
    // Sized before the call, since the page writes its length + 1 values straight into this
    // buffer.
    std::vector<double> at(text.size() + 1);
    jsAdvances(text.data(), static_cast<int>(text.size()), css.data(), static_cast<int>(css.size()),
               at.data());
    for (double& x : at) {
        x *= kTwipsPerPixel;
    }
    return at;
}

}  // namespace web
