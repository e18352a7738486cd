// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qt/scripted_player.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt/board_pixels.h"

namespace testing_support {

std::optional<int> lastReachable(view::BoardView& board, board::Form& form,
                                 const std::vector<int>& pieces) {
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        if (pixelReachingPiece(form, *piece, board.geometry())) {
            return *piece;
        }
    }
    return std::nullopt;
}

std::optional<int> firstReachable(view::BoardView& board, board::Form& form,
                                  const std::vector<int>& pieces) {
    for (const int piece : pieces) {
        if (pixelReachingPiece(form, piece, board.geometry())) {
            return piece;
        }
    }
    return std::nullopt;
}

bool clickPiece(view::BoardView& board, board::Form& form, int piece) {
    const std::optional<QPoint> at = pixelReachingPiece(form, piece, board.geometry());
    if (!at) {
        return false;
    }
    QTest::mouseClick(&board, Qt::LeftButton, {}, *at);
    return true;
}

void pressButton(view::BoardView& board, board::Button board::Form::*button) {
    QTest::mouseClick(&board.controls().button(button), Qt::LeftButton);
}

bool isPlayOnQuestion(const QMessageBox& box) {
    return box.text() == QStringLiteral(u"ゲームを続けますか？");
}

std::optional<AnsweredDialog> answerDialog(QWidget& dialog, const EndAnswers& answers) {
    if (auto* prompt = qobject_cast<QInputDialog*>(&dialog)) {
        auto* edit = prompt->findChild<QLineEdit*>();
        auto* buttons = prompt->findChild<QDialogButtonBox*>();
        if (edit == nullptr || buttons == nullptr ||
            buttons->button(QDialogButtonBox::Ok) == nullptr) {
            return std::nullopt;
        }
        QInputMethodEvent typing;
        typing.setCommitString(answers.name);
        QCoreApplication::sendEvent(edit, &typing);
        if (edit->text() != answers.name) {
            return std::nullopt;
        }
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return AnsweredDialog::NamePrompt;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        const bool question = isPlayOnQuestion(*box);
        const QMessageBox::StandardButton press = !question ? QMessageBox::Ok
                                                  : answers.playOn == board::AnswerYes
                                                      ? QMessageBox::Yes
                                                      : QMessageBox::No;
        QAbstractButton* button = box->button(press);
        if (button == nullptr) {
            return std::nullopt;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return question ? AnsweredDialog::PlayOnQuestion : AnsweredDialog::Message;
    }
    return std::nullopt;
}

}  // namespace testing_support
