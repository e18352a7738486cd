// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/font_cache.h"

#include <algorithm>
#include <cmath>

namespace win32 {

// Turns the board's fonts into GDI fonts and keeps each one made. Sizes are rounded to whole
// pixels first, 9 points at scale 1.5 giving 18, so scales that round alike share a font.
int pixelSize(double points, double scale) {
    const double pixels = std::round(points * scale * 96.0 / 72.0);
    if (!(pixels >= 1.0)) {
        return 1;  // also for a size that is not a number
    }
    return pixels > 4096.0 ? 4096 : static_cast<int>(pixels);
}

HFONT FontCache::font(const board::Font& font, double scale) {
    const int pixels = pixelSize(font.points, scale);
    Key key{font.face, pixels, font.bold, font.italic};
    if (const auto found = made_.find(key); found != made_.end()) {
        // The cache keeps ownership, so callers must not delete the handle.
        return found->second.get();
    }
    LOGFONTW description{};
    description.lfHeight = -pixels;  // the em, not the cell
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = font.italic ? TRUE : FALSE;
    description.lfCharSet = SHIFTJIS_CHARSET;
    description.lfOutPrecision = OUT_TT_PRECIS;
    description.lfQuality = ANTIALIASED_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = fonts_.faceFor(font.face);
    // Copies at most 31 characters, leaving the zeroed last one as terminator.
    face.copy(description.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    UniqueFont made(CreateFontIndirectW(&description));
    HFONT handle = made.get();
    // A failed creation is not stored, so the next call tries again.
    if (handle) {
        made_.emplace(std::move(key), std::move(made));
    }
    return handle;
}

}  // namespace win32
