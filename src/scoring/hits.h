// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/form.h"

// A click on a piece and the marks it leaves.
namespace scoring {

// The Click event of Gas: the piece vanishes and, by its Tag, is scored or
// penalised on the score board and marked at its place until T04 ticks.
void gasClick(board::Form& form, int index);

// The Timer event of T04: hides the marks of the last clicked piece, once.
void marksTimer(board::Form& form);

}  // namespace scoring
