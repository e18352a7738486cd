// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/controls.h"
#include "board/conversions.h"
#include "board/layout.h"

// The score board: three number labels of Toku whose captions hold decimal
// text, an empty caption counting 0.
namespace scoring {

// The score labels are Toku(kTokuHits), Toku(kTokuPenalties) and
// Toku(kTokuNetScore) of the layout.
using board::layout::kTokuHits;
using board::layout::kTokuNetScore;
using board::layout::kTokuPenalties;

// The number a score label shows.
inline double scoreOf(const board::Label& label) {
    return board::numberOf(label.caption());
}

// Adds to the number a score label shows and writes it back as text, which
// raises the Change event of Toku inside this call.
inline void addToScore(board::Label& label, double amount) {
    label.setCaption(board::textOf(scoreOf(label) + amount));
}

}  // namespace scoring
