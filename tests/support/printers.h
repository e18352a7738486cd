// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "board/geometry.h"

// How a failed test shows the board's points, sizes and boxes.
namespace board {

inline void PrintTo(const PointF& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const SizeF& s, std::ostream* out) {
    *out << s.width << " x " << s.height;
}

inline void PrintTo(const RectF& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
}

}  // namespace board
