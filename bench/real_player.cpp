#include "real_player.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <optional>

#include "support/board_pixels.h"
#include "view/geometry.h"

namespace bench {
namespace {

constexpr int kClickEveryMs = 250;
constexpr int kLookEveryMs = 20;
constexpr int kPieces = 7;

}  // namespace

RealPlayer::RealPlayer(RealWindow& real, PlayerScript script)
    : real_(real), script_(std::move(script)) {
    clicker_.setTimerType(Qt::PreciseTimer);
    clicker_.setInterval(kClickEveryMs);
    QObject::connect(&clicker_, &QTimer::timeout, [this] { clickAPieceThatIsOut(); });
    looker_.setInterval(kLookEveryMs);
    QObject::connect(&looker_, &QTimer::timeout, [this] { lookForDialog(); });
    answerer_.setSingleShot(true);
    QObject::connect(&answerer_, &QTimer::timeout, [this] { answer(); });
}

void RealPlayer::start() {
    startedNs_ = view::steadyNanoseconds();
    QTest::mouseClick(&real_.frame().board().controls().button(&board::Form::Start),
                      Qt::LeftButton);
    clicker_.start();
}

void RealPlayer::endBegan() {
    // Ed ticks on every minute behind the dialogs; the end begins once.
    if (endBegan_) {
        return;
    }
    endBegan_ = true;
    clicker_.stop();
    looker_.start();
}

void RealPlayer::clickAPieceThatIsOut() {
    if (!real_.window.isOpen()) {
        return;
    }
    board::Form& form = real_.form();
    for (int i = 0; i < kPieces; ++i) {
        if (!form.Gas[i].visible() || !form.Gas[i].enabled() ||
            (script_.onlyCarbon && form.Gas[i].tag() == u"1")) {
            continue;
        }
        if (const std::optional<QPoint> at = testing_support::pixelReachingPiece(form, i)) {
            QTest::mouseClick(&real_.frame().board(), Qt::LeftButton, {}, *at);
            ++clicks_;
            return;
        }
    }
}

void RealPlayer::lookForDialog() {
    if (QApplication::activeModalWidget() == nullptr) {
        return;
    }
    looker_.stop();
    if (onDialog) {
        onDialog(dialogs_);
    }
    answerer_.start(dialogs_ == 0 ? script_.holdFirstDialogMs : script_.holdOtherDialogsMs);
    ++dialogs_;
}

void RealPlayer::answer() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (auto* prompt = qobject_cast<QInputDialog*>(dialog)) {
        // Committed as an input method commits Japanese text.
        QInputMethodEvent typing;
        typing.setCommitString(script_.name);
        QCoreApplication::sendEvent(prompt->findChild<QLineEdit*>(), &typing);
        QTest::mouseClick(prompt->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        const bool question = box->text() == QStringLiteral(u"ゲームを続けますか？");
        const QMessageBox::StandardButton press = !question ? QMessageBox::Ok
                                                  : script_.answer == board::AnswerYes
                                                      ? QMessageBox::Yes
                                                      : QMessageBox::No;
        QTest::mouseClick(box->button(press), Qt::LeftButton);
    } else if (dialog != nullptr) {
        dialog->close();
    }
    looker_.start();  // the next dialog, if any
}

}  // namespace bench
