// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/geometry.h"

#include "scene/device_geometry.h"

namespace view {

// The scene decides both, for every front end alike; Qt works in logical
// pixels, a device ratio of 1 for the scene.
bool reaches(const QRectF& pixels, const QRectF& area) {
    return scene::reaches(boardRect(pixels), boardRect(area));
}

std::optional<QRect> pixelArea(const board::RectF& twips, const QRect& area, double margin) {
    const std::optional<scene::DeviceRect> pixels = scene::DeviceGeometry{}.pixelArea(
        twips, {area.x(), area.y(), area.width(), area.height()}, margin);
    if (!pixels) {
        return std::nullopt;
    }
    return QRect(pixels->left, pixels->top, pixels->width, pixels->height);
}

}  // namespace view
