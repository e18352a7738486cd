// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/text_metrics.h"

#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>
#include <cmath>

#include "qt/board_values.h"
#include "qt/fonts.h"
#include "qt/geometry.h"
#include "qt/text_line.h"

namespace qt {

// Measures text in twips by working in pixels and multiplying by kTwipsPerPixel. size() takes a
// caption's extent from the font metrics, rounded to whole pixels; its flags of 0 let a newline
// start another line. measure() and advances() instead lay out one unwrapped line in the face that
// face() supplies, and do not round.
board::SizeF QtTextMetrics::size(const std::u16string& caption, const board::Font& font) const {
    const QFontMetricsF metrics(qtFont(font));
    const QSizeF pixels = metrics.size(0, qtText(caption));
    return {std::round(pixels.width()) * kTwipsPerPixel,
            std::round(pixels.height()) * kTwipsPerPixel};
}

// Searches the known fonts in turn; a miss appends the chosen face, so a later call with an equal
// font skips the style lookup in layoutFace().
const QFont& QtTextMetrics::face(const board::Font& font) const {
    for (const auto& [known, chosen] : faces_) {
        if (known == font) {
            return chosen;
        }
    }
    return faces_.emplace_back(font, layoutFace(font).face).second;
}

board::LineExtent QtTextMetrics::measure(std::u16string_view text, const board::Font& font) const {
    const OneLine laid(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                       face(font), false, kOneLine);
    const QTextLine& line = laid.line();
    if (!line.isValid()) {
        return {};
    }
    // The part below the baseline is the height less the ascent, so both add up to the line's
    // height: 15 pixels with an ascent of 12 leave 3.
    return {line.naturalTextWidth() * kTwipsPerPixel, line.ascent() * kTwipsPerPixel,
            (line.height() - line.ascent()) * kTwipsPerPixel};
}

std::vector<double> QtTextMetrics::advances(std::u16string_view text,
                                            const board::Font& font) const {
    const OneLine laid(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                       face(font), false, kOneLine);
    const QTextLine& line = laid.line();
    if (!line.isValid()) {
        return {};
    }
    std::vector<double> at;
    at.reserve(text.size() + 1);
    // Runs one past the last UTF-16 unit to include the line's end, so 3 units give 4 positions.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        at.push_back(line.cursorToX(static_cast<int>(i)) * kTwipsPerPixel);
    }
    return at;
}

}  // namespace qt
