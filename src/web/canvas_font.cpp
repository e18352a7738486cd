// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/canvas_font.h"

#include <cstdio>

#include "frontend/shipped_faces.h"

namespace web {

// Builds the CSS font text for a game font and the pen width that stands in for bold. A face with
// no shipped counterpart falls back to Gothic. The size keeps three decimals, so 12.5 gives
// "12.500px".
std::u16string cssFont(const board::Font& font, double pixels) {
    std::u16string css;
    if (font.italic) {
        css += u"italic ";
    }
    char size[32];
    std::snprintf(size, sizeof size, "%.3fpx ", pixels);
    for (const char* c = size; *c != '\0'; ++c) {
        css += static_cast<char16_t>(*c);
    }
    const std::optional<frontend::ShippedFace> shipped = frontend::shippedFaceFor(font.face);
    const std::u16string_view family =
        frontend::familyOf(shipped.value_or(frontend::ShippedFace::Gothic));
    css += u'"';
    css += family;
    css += u"\", \"";
    css += frontend::kGothicFamily;
    css += u"\", sans-serif";
    return css;
}

// A bold font at 48 pixels gets a pen of 48 / 24 = 2.
double emboldening(const board::Font& font, double pixels) {
    return font.bold && pixels > 0 ? pixels / 24.0 : 0.0;
}

}  // namespace web
