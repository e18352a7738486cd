// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

// Where the sky's arc crosses a row of a picture of the board, for the tests
// of every front end that the sky is drawn at the board's scale. The arc is a
// light grey line that runs unbroken through row after row, moving by less
// than a pixel from one row to the next; a star is a few pixels across, so a
// lit pixel that a line does not continue for `reach` rows up and down is no
// part of the arc. `pixel(x, y)` gives 0x00RRGGBB.
namespace testing_support {

// Light grey (or white) and bright enough: the arc's colour where its pen
// covers most of a pixel, at any scale down to a quarter.
inline bool arcLit(std::uint32_t rgb) {
    const int red = static_cast<int>(rgb >> 16 & 0xFF);
    const int green = static_cast<int>(rgb >> 8 & 0xFF);
    const int blue = static_cast<int>(rgb & 0xFF);
    return std::min({red, green, blue}) > 90 &&
           std::max({red, green, blue}) - std::min({red, green, blue}) < 40;
}

struct ArcCrossing {
    double column = 0;  // the middle of the lit run in the row
    int width = 0;      // how many pixels of the row it lights
    int brightest = 0;  // the brightest green level among them
};

template <typename Pixel>
bool arcContinues(const Pixel& pixel, int width, int height, int x, int row, int step, int reach) {
    for (int y = row + step, at = x, n = 0; n < reach; y += step, ++n) {
        if (y < 0 || y >= height) {
            return true;  // the picture ends before the line does
        }
        int found = -1;
        for (int dx : {0, -1, 1, -2, 2}) {
            if (at + dx >= 0 && at + dx < width && arcLit(pixel(at + dx, y))) {
                found = at + dx;
                break;
            }
        }
        if (found < 0) {
            return false;
        }
        at = found;
    }
    return true;
}

// The arc's crossing of `row` between columns `from` and `to` (to excluded),
// or nothing where no line runs through the row there.
template <typename Pixel>
std::optional<ArcCrossing> arcCrossing(const Pixel& pixel, int width, int height, int row, int from,
                                       int to, int reach = 12) {
    for (int x = std::max(0, from); x < std::min(width, to); ++x) {
        if (!arcLit(pixel(x, row)) || !arcContinues(pixel, width, height, x, row, -1, reach) ||
            !arcContinues(pixel, width, height, x, row, 1, reach)) {
            continue;
        }
        ArcCrossing crossing;
        int last = x;
        while (last + 1 < width && arcLit(pixel(last + 1, row))) {
            ++last;
        }
        crossing.column = (x + last) / 2.0;
        crossing.width = last - x + 1;
        for (int at = x; at <= last; ++at) {
            crossing.brightest =
                std::max(crossing.brightest, static_cast<int>(pixel(at, row) >> 8 & 0xFF));
        }
        return crossing;
    }
    return std::nullopt;
}

}  // namespace testing_support
