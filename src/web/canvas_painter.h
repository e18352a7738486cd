// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "scene/device_geometry.h"
#include "scene/drawing_list.h"

namespace web {

// Paints the scene's drawing list on the board's <canvas>, whose pixels are
// the device pixels: the sky, then each item in its own coordinates,
// clipped to its area, every part antialiased.
class CanvasPainter {
  public:
    // Paints `area` (device pixels) from a list built for it.
    void paint(const scene::DrawingList& list, const scene::DeviceRect& area, double scale);
    // Draws an item once on a canvas of its own that is never shown, so
    // that its glyphs are ready when the board shows it.
    void drawAhead(const scene::Item& item);

  private:
    void prepareSky(double scale);

    double skyScale_ = 0;
};

}  // namespace web
