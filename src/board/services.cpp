// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/services.h"

#include <algorithm>

#include "board/conversions.h"

namespace board {

// Picks an index from a freshly seeded draw, and tells a web address from a file path; neither
// function keeps state of its own.
int randomChoice(Random& random, std::int64_t clockMs, int n) {
    random.reseed(clockMs);
    const double r = random.draw();
    const double whole = wholePart(static_cast<double>(n) * r);
    // The inner clamp bounds the value before the cast to int, the outer one turns n into n - 1; n
    // must be at least 1.
    return std::clamp(static_cast<int>(std::clamp(whole, 0.0, double(n))), 0, n - 1);
}

bool isWebAddress(std::u16string_view target) {
    const auto letter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    const auto schemePart = [&](char16_t c) {
        return letter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    };
    const std::size_t colon = target.find(u':');
    // With the colon at index 2 or later, target[0] is sure to exist.
    if (colon == std::u16string_view::npos || colon < 2 || !letter(target[0])) {
        return false;  // no scheme, or a drive letter
    }
    return std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon),
                       schemePart);
}

}  // namespace board
