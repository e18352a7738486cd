// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

#include "board/form.h"
#include "board/services.h"
#include "scene/device_geometry.h"
#include "scene/drawing_list.h"
#include "win32/font_cache.h"
#include "win32/frame/back_buffer.h"

namespace win32 {

// Paints the board of a form with GDI from the scene's drawing list: the
// background colour where the sky does not reach, the sky picture, then every
// visible label, shape and line back to front, each clipped to its own area.
// Only what lies in the device context's clip region reaches it.
class BoardPainter {
  public:
    BoardPainter(FontCache& fonts, const board::TextMetrics& metrics)
        : fonts_(fonts), scene_(metrics) {}

    // Paints `area` (device pixels) of the board; with no form, only the sky.
    void paint(HDC dc, const board::Form* form, const RECT& area,
               const scene::DeviceGeometry& geometry);
    // Draws `text` once in `font` into a picture of its own, thrown away: its
    // glyphs are then rasterised before the board first shows them, not in
    // the middle of a tick.
    void drawAhead(const std::u16string& text, const board::Font& font, double scale);

  private:
    void paintSky(HDC dc, const scene::SkyPlacement& sky, const RECT& area, double scale);
    void paintPart(HDC dc, const scene::Part& part, board::PointF origin, double scale);

    FontCache& fonts_;
    scene::BoardScene scene_;
    BackBuffer sky_;
    double skyScale_ = 0;
};

}  // namespace win32
