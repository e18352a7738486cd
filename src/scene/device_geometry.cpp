// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/device_geometry.h"

#include <algorithm>
#include <cmath>

namespace scene {

// Converts between the board's twips and device pixels, and finds which whole pixels a box
// touches. All conversions go through one scale, the device ratio times the fit, with no offset,
// so lengths and positions convert alike. pixelArea converts a box and hands it to wholePixels,
// which asks reaches before it turns anything into an integer.
bool reaches(const board::RectF& box, const board::RectF& area) {
    const double right = box.left + box.width;
    const double bottom = box.top + box.height;
    // The far edges are tested rather than the sizes: a NaN size shows up in them, and so does a
    // sum of two finite numbers that overflows.
    if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(right) ||
        !std::isfinite(bottom)) {
        return false;
    }
    // A box that only touches the area's edge does not reach it, but one of zero width or height
    // inside the area does.
    return right > area.left && box.left < area.right() && bottom > area.top &&
           box.top < area.bottom();
}

// Rounds outward, so a partly touched pixel counts: a grown box from 8.3 to 22.2 covers pixels 8
// up to 23, a width of 15.
std::optional<DeviceRect> wholePixels(const board::RectF& box, const DeviceRect& area,
                                      double margin) {
    const board::RectF grown = box.grownBy(margin);
    const board::RectF bounds{static_cast<double>(area.left), static_cast<double>(area.top),
                              static_cast<double>(area.width), static_cast<double>(area.height)};
    if (!reaches(grown, bounds)) {
        return std::nullopt;
    }
    // Clamped into the area first, so the conversion to int is always in range.
    const double left = std::floor(std::max(grown.left, bounds.left));
    const double top = std::floor(std::max(grown.top, bounds.top));
    const double right = std::ceil(std::min(grown.left + grown.width, bounds.right()));
    const double bottom = std::ceil(std::min(grown.top + grown.height, bounds.bottom()));
    return DeviceRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top)};
}

// Zero, negative, infinite and NaN values all fall back to 1, because toTwips divides by the
// scale.
DeviceGeometry::DeviceGeometry(double deviceRatio, double fit)
    : ratio_(deviceRatio > 0 && std::isfinite(deviceRatio) ? deviceRatio : 1.0),
      fit_(fit > 0 && fit <= 1 ? fit : 1.0) {}

board::PointF DeviceGeometry::toDevice(board::PointF twips) const {
    return {toDevice(twips.x), toDevice(twips.y)};
}

board::RectF DeviceGeometry::toDevice(const board::RectF& twips) const {
    return {toDevice(twips.left), toDevice(twips.top), toDevice(twips.width),
            toDevice(twips.height)};
}

// At 15 twips to the pixel and a scale of 2, 30 twips become 30 * 2 / 15 = 4 device pixels.
double DeviceGeometry::toDevice(double twips) const {
    return twips * scale() / board::layout::kTwipsPerPixel;
}

board::PointF DeviceGeometry::toTwips(board::PointF device) const {
    return {device.x * board::layout::kTwipsPerPixel / scale(),
            device.y * board::layout::kTwipsPerPixel / scale()};
}

// The size can be converted as if it were a point, because the origin maps to itself.
board::RectF DeviceGeometry::toTwips(const board::RectF& device) const {
    const board::PointF corner = toTwips(board::PointF{device.left, device.top});
    const board::PointF size = toTwips(board::PointF{device.width, device.height});
    return {corner.x, corner.y, size.x, size.y};
}

// At a scale of 1.5 the height of 645 becomes 967.5, and lround takes halves away from zero, to
// 968.
DeviceRect DeviceGeometry::clientRect() const {
    const board::RectF client =
        toDevice(board::RectF{0, 0, board::layout::kClientWidth, board::layout::kClientHeight});
    return {0, 0, static_cast<int>(std::lround(client.width)),
            static_cast<int>(std::lround(client.height))};
}

// The margin is already in device pixels and is not scaled here; a caller with board pixels
// converts it first through fromBoardPixels.
std::optional<DeviceRect> DeviceGeometry::pixelArea(const board::RectF& twips,
                                                    const DeviceRect& area, double margin) const {
    return wholePixels(toDevice(twips), area, margin);
}

}  // namespace scene
