// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/services.h"

namespace view {

// The size of a caption in the substitute of its font, measured with
// QFontMetricsF and rounded to whole pixels as a label on the screen is:
// twips are logical pixels at 96 dpi times 15.
class QtTextMetrics : public board::TextMetrics {
  public:
    board::SizeF size(const std::u16string& caption, const board::Font& font) const override;
};

}  // namespace view
