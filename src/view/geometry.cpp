#include "view/geometry.h"

#include <algorithm>
#include <cmath>

namespace view {

bool reaches(const QRectF& pixels, const QRectF& area) {
    const double left = pixels.left();
    const double top = pixels.top();
    const double right = left + pixels.width();
    const double bottom = top + pixels.height();
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) ||
        !std::isfinite(bottom)) {
        return false;
    }
    return right > area.left() && left < area.right() && bottom > area.top() && top < area.bottom();
}

std::optional<QRect> pixelArea(const board::RectF& twips, const QRect& area, double margin) {
    const QRectF grown = toPixels(twips).adjusted(-margin, -margin, margin, margin);
    const QRectF bounds(area);
    if (!reaches(grown, bounds)) {
        return std::nullopt;
    }
    // Clamped into the area first, so the conversion to int is always in range.
    const double left = std::floor(std::max(grown.left(), bounds.left()));
    const double top = std::floor(std::max(grown.top(), bounds.top()));
    const double right = std::ceil(std::min(grown.left() + grown.width(), bounds.right()));
    const double bottom = std::ceil(std::min(grown.top() + grown.height(), bounds.bottom()));
    return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                 QPoint(static_cast<int>(right) - 1, static_cast<int>(bottom) - 1));
}

}  // namespace view
