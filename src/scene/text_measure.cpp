// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/text_measure.h"

#include <string>

namespace scene {

// Turns the board metrics' size into a line extent: 300 by 180 becomes {300, 180, 0}, so height()
// still gives 180.
LineExtent MetricsMeasure::measure(std::u16string_view text, const board::Font& font) const {
    const board::SizeF size = metrics_.size(std::u16string(text), font);
    return {size.width, size.height, 0};
}

}  // namespace scene
