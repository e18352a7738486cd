// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scene/device_geometry.h"

// How small the board must be shown so that the whole window, frame
// included, fits on a screen. A 1366 x 768 laptop at 125 % has 614 logical
// pixels of height for windows: the board's 645 and a title bar do not fit,
// and a window whose title bar lies off the screen cannot be moved or closed
// by its frame. Such a screen shows the whole board uniformly smaller.
namespace scene {

// A size in whole device pixels.
struct DeviceSize {
    int width = 0;
    int height = 0;

    bool operator==(const DeviceSize&) const = default;
};

// Where the window has to fit, in the same device pixels as the board's
// client area (DeviceGeometry::clientRect()).
struct WindowRoom {
    // The screen's area for windows: without task bars, docks and panels.
    DeviceSize available;
    // What the frame adds to the client area: its left and right borders
    // together, and its title bar with the top and bottom borders.
    DeviceSize frame;
};

// The fit factor is a whole percent: a panel one pixel taller does not
// change it, and the board is drawn at one of few scales.
inline constexpr int kFitPercentStep = 1;
// Below a quarter of its size the board's text is no longer readable; a
// screen that small gets the board at a quarter, whether it fits or not.
inline constexpr double kSmallestFit = 0.25;

// The largest fit, a whole percent from 100 % down to kSmallestFit, at which
// the client area in whole device pixels (as DeviceGeometry(deviceRatio,
// fit).clientRect() rounds it) plus the frame fits in the available area in
// both directions. Exactly 1 when the window fits at its own size, and when
// the available area is unknown (empty). A negative frame counts as none.
double windowFit(const WindowRoom& room, double deviceRatio = 1.0);

}  // namespace scene
