// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/window_fit.h"

#include <algorithm>
#include <cmath>

namespace scene {

double windowFit(const WindowRoom& room, double deviceRatio) {
    if (room.available.width <= 0 || room.available.height <= 0) {
        return 1.0;  // nothing known about the screen: the board as it is
    }
    const int roomWidth = room.available.width - std::max(room.frame.width, 0);
    const int roomHeight = room.available.height - std::max(room.frame.height, 0);
    const int smallest = static_cast<int>(std::lround(kSmallestFit * 100));
    // From the largest down: the client area's rounding to whole pixels is the
    // one the front end places the board with, so no estimate can be off by a
    // pixel.
    for (int percent = 100; percent > smallest; percent -= kFitPercentStep) {
        const double fit = percent / 100.0;
        const DeviceRect client = DeviceGeometry(deviceRatio, fit).clientRect();
        if (client.width <= roomWidth && client.height <= roomHeight) {
            return fit;
        }
    }
    return kSmallestFit;
}

}  // namespace scene
