// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/services.h"

namespace web {

// Text measured by the browser's canvas in the faces the page carries, at
// the board's own size (15 twips to the CSS pixel). The page loads those
// faces before the game starts, so nothing is measured in a fallback face.
class CanvasTextMetrics : public board::TextMetrics {
  public:
    board::SizeF size(const std::u16string& caption, const board::Font& font) const override;
    board::LineExtent measure(std::u16string_view text, const board::Font& font) const override;
    std::vector<double> advances(std::u16string_view text, const board::Font& font) const override;
};

}  // namespace web
