#include "view/text_metrics.h"

#include <QFontMetricsF>
#include <cmath>

#include "view/fonts.h"
#include "view/geometry.h"

namespace view {

QSizeF QtTextMetrics::size(const QString& caption, const board::Font& font) const {
    const QFontMetricsF metrics(qtFont(font));
    const QSizeF pixels = metrics.size(0, caption);
    return {std::round(pixels.width()) * kTwipsPerPixel,
            std::round(pixels.height()) * kTwipsPerPixel};
}

}  // namespace view
