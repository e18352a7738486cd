// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_player.h"

#include <QApplication>
#include <optional>

#include "qt/board_values.h"
#include "support/qt/scripted_player.h"
#include "support/scripted_player.h"

namespace bench {
namespace {

constexpr int kClickEveryMs = 250;
constexpr int kLookEveryMs = 20;

}  // namespace

RealPlayer::RealPlayer(RealWindow& real, PlayerScript script)
    : real_(real), script_(std::move(script)) {
    // Qt's default coarse timers may be off by 5 percent, about 12 ms on this interval.
    clicker_.setTimerType(Qt::PreciseTimer);
    clicker_.setInterval(kClickEveryMs);
    QObject::connect(&clicker_, &QTimer::timeout, [this] { clickAPieceThatIsOut(); });
    looker_.setInterval(kLookEveryMs);
    QObject::connect(&looker_, &QTimer::timeout, [this] { lookForDialog(); });
    answerer_.setSingleShot(true);
    QObject::connect(&answerer_, &QTimer::timeout, [this] { answer(); });
}

void RealPlayer::start() {
    // Taken before the press, so that the time spent handling the click counts as part of the
    // game.
    startedNs_ = frontend::steadyNanoseconds();
    testing_support::pressButton(real_.frame().board(), &board::Form::Start);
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
    const testing_support::Aim aim =
        script_.onlyCarbon ? testing_support::Aim::CarbonOnly : testing_support::Aim::AnyPiece;
    // When no piece that is out can be reached, this turn passes without a click and the count
    // stays as it is.
    if (const std::optional<int> piece = testing_support::firstReachable(
            form, testing_support::piecesOut(form, aim), real_.frame().board().geometry())) {
        testing_support::clickPiece(real_.frame().board(), form, *piece);
        ++clicks_;
    }
}

void RealPlayer::lookForDialog() {
    if (QApplication::activeModalWidget() == nullptr) {
        return;
    }
    // The search pauses while this dialog is held open; otherwise the same dialog would be found
    // and counted again 20 ms later.
    looker_.stop();
    if (onDialog) {
        onDialog(dialogs_);
    }
    // The hold is chosen by the dialog's number before it is incremented, the same number onDialog
    // was given.
    answerer_.start(static_cast<int>(script_.holds.forDialog(dialogs_)));
    ++dialogs_;
}

void RealPlayer::answer() {
    // The dialog is looked up again because it may have gone during the hold. One that
    // answerDialog reports as not answered is closed, so the end can go on.
    if (QWidget* dialog = QApplication::activeModalWidget();
        dialog != nullptr &&
        !testing_support::answerDialog(*dialog, {qt::boardText(script_.name), script_.answer})) {
        dialog->close();
    }
    looker_.start();  // the next dialog, if any
}

}  // namespace bench
