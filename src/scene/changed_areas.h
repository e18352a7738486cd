// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "board/geometry.h"
#include "scene/device_geometry.h"

namespace scene {

// The parts of the board that changed since the last paint, in whole device
// pixels. The board reports each change in twips (board::Surface::onDirty);
// everything is drawn inside its box, lines with their width, and
// antialiasing may touch one more pixel, so each area is grown by two of the
// board's pixels.
class ChangedAreas {
  public:
    // Beyond this many separate areas they are merged into one box.
    static constexpr std::size_t kMostAreas = 16;

    explicit ChangedAreas(const DeviceGeometry& geometry = DeviceGeometry{});

    void setGeometry(const DeviceGeometry& geometry);
    // Records a change; returns the device pixels to paint again for it
    // (nothing when it lies off the board), for a front end that passes each
    // on to its own invalidation at once.
    std::optional<DeviceRect> add(const board::RectF& twips);
    // The whole board must be painted (a new form, a new scale).
    void addAll();

    bool empty() const { return areas_.empty(); }
    // The areas to paint, none overlapping another; taking them clears them.
    std::vector<DeviceRect> take();
    // The smallest box holding them all.
    DeviceRect bounds() const;

  private:
    void insert(DeviceRect area);

    DeviceGeometry geometry_;
    std::vector<DeviceRect> areas_;
};

// The device pixels a change in twips makes to paint again.
std::optional<DeviceRect> changedPixels(const board::RectF& twips, const DeviceGeometry& geometry);

}  // namespace scene
