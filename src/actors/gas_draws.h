// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "game/game_window.h"

// What the edge and centre actors draw at every appearance: the kind of the
// piece and the row of the timing table.
namespace actors {

// One row of the timing table: the pause that follows the appearance and, for
// a centre flash, how long the piece stays lit. Both are read from the
// window's variables at the moment of the draw, so a pause lowered later only
// counts from the next draw on.
struct TimingRow {
    std::int16_t game::GameSettings::*pause;
    std::int16_t game::GameSettings::*visibleTime;
};

inline constexpr std::array<TimingRow, 5> kTimingRows{{
    {&game::GameSettings::Wait1, &game::GameSettings::Show1},
    {&game::GameSettings::Wait2, &game::GameSettings::Show2},
    {&game::GameSettings::Wait3, &game::GameSettings::Show3},
    {&game::GameSettings::Wait4, &game::GameSettings::Show4},
    {&game::GameSettings::Wait5, &game::GameSettings::Show5},
}};

// Draws carbon dioxide or oxygen for the piece: its caption is copied from
// the template Sam(0) or Sam(1) and its Tag set to "0" or "1" to match.
void drawKind(game::GameWindow& window, board::Label& piece);

// Draws n, the row of the timing table for the next appearance: 0 to 4.
int drawTimingRow(game::GameWindow& window);

inline const TimingRow& timingRow(int n) {
    return kTimingRows[static_cast<std::size_t>(n)];
}

}  // namespace actors
