// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/services.h"

#include <algorithm>

#include "board/conversions.h"

namespace board {

int randomChoice(Random& random, std::int64_t clockMs, int n) {
    random.reseed(clockMs);
    const double r = random.draw();
    const double whole = wholePart(static_cast<double>(n) * r);
    return std::clamp(static_cast<int>(std::clamp(whole, 0.0, double(n))), 0, n - 1);
}

}  // namespace board
