// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "board/form.h"
#include "board/services.h"
#include "view/board_view.h"

// The scripted player's hand on the real Qt window: real mouse clicks where
// the player sees a piece or a button, and the end's dialogs answered as a
// player answers them. The real-window tests and the real-time benchmarks
// both play through it; what to click comes from support/scripted_player.h.
namespace testing_support {

// The last of the pieces that a click on the real board, at the scale it is
// shown, reaches where the player sees it, or nothing.
std::optional<int> lastReachable(view::BoardView& board, board::Form& form,
                                 const std::vector<int>& pieces);
// The first of them, or nothing.
std::optional<int> firstReachable(view::BoardView& board, board::Form& form,
                                  const std::vector<int>& pieces);

// A real mouse click on the piece where the player sees it; false when no
// pixel of the board reaches it.
bool clickPiece(view::BoardView& board, board::Form& form, int piece);

// A real mouse click on the widget of a button of the form.
void pressButton(view::BoardView& board, board::Button board::Form::*button);

// How the player answers the end's dialogs.
struct EndAnswers {
    QString name;                  // typed into the name prompt
    int playOn = board::AnswerNo;  // to "ゲームを続けますか？"
};

// The question whether to play on.
bool isPlayOnQuestion(const QMessageBox& box);

enum class AnsweredDialog { NamePrompt, Message, PlayOnQuestion };

// Answers the open dialog: the name committed as an input method commits
// Japanese text and OK; OK on a message; Yes or No on the question. Nothing
// when it is a dialog of another kind or could not be answered so (the
// prompt did not take the name, a button is missing); it is left open then.
std::optional<AnsweredDialog> answerDialog(QWidget& dialog, const EndAnswers& answers);

}  // namespace testing_support
