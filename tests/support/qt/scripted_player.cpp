// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qt/scripted_player.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "qt/board_values.h"
#include "support/qt/board_pixels.h"

namespace testing_support {
namespace {

// Acts on real widgets as a player would: clicks on pieces and buttons, and answers to the end's
// dialogs. answerDialog lets endDialogOf name the kind of dialog first; the casts after it rely on
// that. A name prompt then goes to answerPrompt, a message box to the button that buttonOf picks.
bool answerPrompt(QInputDialog& prompt, const QString& name) {
    auto* edit = prompt.findChild<QLineEdit*>();
    auto* buttons = prompt.findChild<QDialogButtonBox*>();
    if (edit == nullptr || buttons == nullptr || buttons->button(QDialogButtonBox::Ok) == nullptr) {
        return false;
    }
    QInputMethodEvent typing;
    typing.setCommitString(name);
    QCoreApplication::sendEvent(edit, &typing);
    // A line edit can cut or refuse text. Comparing before OK is clicked leaves the prompt open on
    // a mismatch, so the caller can report it.
    if (edit->text() != name) {
        return false;
    }
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return true;
}

// An answer that is neither Yes nor No falls through to OK, the button of a plain message.
QMessageBox::StandardButton buttonOf(int answer) {
    return answer == board::AnswerYes  ? QMessageBox::Yes
           : answer == board::AnswerNo ? QMessageBox::No
                                       : QMessageBox::Ok;
}

}  // namespace

bool clickPiece(qt::BoardView& board, board::Form& form, int piece) {
    const std::optional<DevicePixel> at = pixelReachingPiece(form, piece, board.geometry());
    if (!at) {
        return false;
    }
    QTest::mouseClick(&board, Qt::LeftButton, {}, qtPixel(*at));
    return true;
}

void pressButton(qt::BoardView& board, board::Button board::Form::*button) {
    QTest::mouseClick(&board.controls().button(button), Qt::LeftButton);
}

std::optional<EndDialog> endDialogOf(QWidget& dialog) {
    if (qobject_cast<QInputDialog*>(&dialog) != nullptr) {
        return EndDialog::NamePrompt;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        return isPlayOnQuestion(qt::boardText(box->text())) ? EndDialog::PlayOnQuestion
                                                            : EndDialog::Message;
    }
    return std::nullopt;
}

std::optional<EndDialog> answerDialog(QWidget& dialog, const EndAnswers& answers) {
    const std::optional<EndDialog> kind = endDialogOf(dialog);
    if (!kind) {
        return std::nullopt;
    }
    if (*kind == EndDialog::NamePrompt) {
        if (!answerPrompt(*qobject_cast<QInputDialog*>(&dialog), qt::qtText(answers.name))) {
            return std::nullopt;
        }
        return kind;
    }
    // The name prompt has returned above, so the kind can only have come from a QMessageBox and
    // the cast is not null. A box without the wanted button gives nullptr here.
    QAbstractButton* button =
        qobject_cast<QMessageBox*>(&dialog)->button(buttonOf(answerTo(*kind, answers)));
    if (button == nullptr) {
        return std::nullopt;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return kind;
}

}  // namespace testing_support
