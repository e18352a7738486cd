// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

#include "board/form.h"
#include "qt/board_view.h"
#include "support/scripted_player.h"

// The scripted player's hand on the real Qt window: real mouse clicks where
// the player sees a piece or a button, and the end's dialogs answered as
// support/scripted_player.h decides. The real-window tests and the real-time
// benchmarks both play through it.
namespace testing_support {

// A real mouse click on the piece where the player sees it; false when no
// pixel of the board reaches it.
bool clickPiece(qt::BoardView& board, board::Form& form, int piece);

// A real mouse click on the widget of a button of the form.
void pressButton(qt::BoardView& board, board::Button board::Form::*button);

// Which of the end's dialogs is open, or nothing for a dialog of another kind.
std::optional<EndDialog> endDialogOf(QWidget& dialog);

// Answers the open dialog: the name committed as an input method commits
// Japanese text and OK; OK on a message; Yes or No on the question. Nothing
// when it is a dialog of another kind or could not be answered so (the
// prompt did not take the name, a button is missing); it is left open then.
std::optional<EndDialog> answerDialog(QWidget& dialog, const EndAnswers& answers);

}  // namespace testing_support
