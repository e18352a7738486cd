// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "board/form.h"

// The scripted player's eye, without a toolkit: which pieces are out to be
// clicked and what a click on each earns. The monkey, the real-window
// tests and the real-time benchmarks all choose their clicks through it
// (its hand on the real window is in support/qt/scripted_player.h).
namespace testing_support {

// The pieces a player aims at.
enum class Aim {
    AnyPiece,    // whatever is out
    CarbonOnly,  // leaves the "O 2" pieces alone, as a player out to win does
};

// An oxygen piece: a click on it is a penalty.
bool isOxygen(const board::Label& piece);

// The pieces that are out (shown and clickable, covered by the Earth or
// not) that the aim allows, in index order.
std::vector<int> piecesOut(const board::Form& form, Aim aim);

// What a click on a piece of a kind earns: points on Toku(3), a penalty on Toku(5).
struct ClickEffect {
    int points = 0;
    int penalty = 0;
};
// By the piece's Tag; nothing for a Tag no piece has.
std::optional<ClickEffect> effectOf(std::u16string_view tag);

}  // namespace testing_support
