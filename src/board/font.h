// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace board {

// A control's font as the layout names it. The face is the game's own face
// name; the front end maps it to an installed substitute.
struct Font {
    std::u16string face;
    double points = 9.0;
    bool bold = false;
    bool italic = false;

    bool operator==(const Font&) const = default;
};

}  // namespace board
