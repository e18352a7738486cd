#pragma once

// TEMPORARY: the core's board/font.h as it will be once the core is plain
// C++. Used only by the services-only Windows build; delete this folder when
// the core lands.
#include <string>

namespace board {

struct Font {
    std::u16string face;
    double points = 9.0;
    bool bold = false;
    bool italic = false;

    bool operator==(const Font&) const = default;
};

}  // namespace board
