// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/earth_colour.h"

#include <array>
#include <limits>

#include "scoring/score_board.h"

namespace scoring {
namespace {

struct ColourBand {
    double from, to;  // both included
    board::Color color;
};

// From dark red at the start of a game to blue at 35 points and more.
constexpr std::array<ColourBand, 4> kColourBands{{
    {-std::numeric_limits<double>::infinity(), 7, 0x0000C0},  // dark red, negative scores too
    {8, 16, 0x0040C0},                                        // orange-red
    {17, 25, 0x008080},                                       // olive
    {26, 34, 0x808000},                                       // teal
}};
constexpr board::Color kBeyondTheBands = 0xFF0000;  // blue

}  // namespace

board::Color earthColourFor(double netScore) {
    for (const ColourBand& band : kColourBands) {
        if (netScore >= band.from && netScore <= band.to) {
            return band.color;
        }
    }
    return kBeyondTheBands;
}

void recolourEarth(board::Form& form) {
    form.Earth.setFillColor(earthColourFor(scoreOf(form.Toku[kTokuNetScore])));
}

}  // namespace scoring
