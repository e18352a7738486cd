#pragma once

#include <windows.h>

#include "board/form.h"
#include "win32/font_cache.h"

namespace win32 {

// Paints the board of a form with GDI into a device context at a scale:
// the background colour where the sky does not reach, the sky, then every
// visible label, shape and line back to front. Only what lies in the DC's
// clip region reaches it.
class BoardPainter {
  public:
    explicit BoardPainter(FontCache& fonts) : fonts_(fonts) {}

    // Paints `area` (device pixels) of the board; with no form, only the
    // background.
    void paint(HDC dc, const board::Form* form, const RECT& area, double scale);

  private:
    FontCache& fonts_;
};

}  // namespace win32
