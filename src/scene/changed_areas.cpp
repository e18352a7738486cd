// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/changed_areas.h"

#include <algorithm>

namespace scene {
namespace {

// Everything is drawn inside its box (lines with their width); antialiasing
// may touch one more pixel.
constexpr double kRepaintMargin = 2.0;

// Collects the changed parts of the board as boxes of device pixels that never overlap. Each
// change in twips is grown, cut to the client area and inserted, joining whatever it overlaps. A
// front end can use the box add returns at once, or fetch the collected ones with take, which
// leaves the list empty.
bool overlap(const DeviceRect& a, const DeviceRect& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

DeviceRect united(const DeviceRect& a, const DeviceRect& b) {
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left,
            std::max(a.bottom(), b.bottom()) - top};
}

}  // namespace

// The margin is in the board's pixels, so it grows with the scale: at a scale of 2 it is 4 device
// pixels.
std::optional<DeviceRect> changedPixels(const board::RectF& twips, const DeviceGeometry& geometry) {
    return geometry.pixelArea(twips, geometry.clientRect(),
                              geometry.fromBoardPixels(kRepaintMargin));
}

ChangedAreas::ChangedAreas(const DeviceGeometry& geometry) : geometry_(geometry) {}

// Areas already held are in pixels of the old scale and mean nothing in the new one, so the whole
// board replaces them.
void ChangedAreas::setGeometry(const DeviceGeometry& geometry) {
    geometry_ = geometry;
    addAll();
}

std::optional<DeviceRect> ChangedAreas::add(const board::RectF& twips) {
    const std::optional<DeviceRect> area = changedPixels(twips, geometry_);
    if (area && !area->isEmpty()) {
        insert(*area);
    }
    return area;
}

void ChangedAreas::addAll() {
    areas_.assign(1, geometry_.clientRect());
}

// Each merge makes the area larger, so it may now reach boxes already passed, and the search
// starts again. With 0 to 10 and 18 to 30 held in the same rows, adding 8 to 20 leaves one box, 0
// to 30. Boxes that merely share an edge stay apart.
void ChangedAreas::insert(DeviceRect area) {
    // Whatever it overlaps joins it, until it overlaps nothing more.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = areas_.begin(); it != areas_.end(); ++it) {
            if (overlap(*it, area)) {
                area = united(*it, area);
                // Erasing invalidates the iterator, so the loop must be left at once.
                areas_.erase(it);
                merged = true;
                break;
            }
        }
    }
    areas_.push_back(area);
    if (areas_.size() > kMostAreas) {
        areas_.assign(1, bounds());
    }
}

std::vector<DeviceRect> ChangedAreas::take() {
    std::vector<DeviceRect> taken;
    taken.swap(areas_);
    return taken;
}

DeviceRect ChangedAreas::bounds() const {
    if (areas_.empty()) {
        return {};
    }
    // Starts from a real area, since an empty box at 0, 0 would stretch the result to the corner.
    DeviceRect all = areas_.front();
    for (const DeviceRect& area : areas_) {
        all = united(all, area);
    }
    return all;
}

}  // namespace scene
