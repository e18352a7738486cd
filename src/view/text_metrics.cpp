// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/text_metrics.h"

#include <QFontMetricsF>
#include <cmath>

#include "view/fonts.h"
#include "view/geometry.h"

namespace view {

// Measures a caption with Qt's font metrics and rounds width and height to whole pixels before
// scaling, so the result is always whole pixels in twips.
board::SizeF QtTextMetrics::size(const std::u16string& caption, const board::Font& font) const {
    const QFontMetricsF metrics(qtFont(font));
    const QSizeF pixels = metrics.size(0, qtText(caption));
    return {std::round(pixels.width()) * kTwipsPerPixel,
            std::round(pixels.height()) * kTwipsPerPixel};
}

}  // namespace view
