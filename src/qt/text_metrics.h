// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <string_view>
#include <utility>
#include <vector>

#include "board/services.h"

namespace qt {

// Text in the substitutes of the game's fonts, as Qt lays it out and
// drawRun() draws it; twips are logical pixels at 96 dpi times 15.
class QtTextMetrics : public board::TextMetrics {
  public:
    // Measured with QFontMetricsF and rounded to whole pixels, as a label on
    // the screen is.
    board::SizeF size(const std::u16string& caption, const board::Font& font) const override;
    // One line in the face drawRun() draws it in; lines follow each other by
    // their whole height, as Qt stacks them.
    board::LineExtent measure(std::u16string_view text, const board::Font& font) const override;
    // From one layout of the whole text: the glyph advances Qt's own line
    // breaking adds up.
    std::vector<double> advances(std::u16string_view text, const board::Font& font) const override;

  private:
    // Choosing a face asks the font database: done once for each font.
    const QFont& face(const board::Font& font) const;
    mutable std::vector<std::pair<board::Font, QFont>> faces_;
};

}  // namespace qt
