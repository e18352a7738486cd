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

#include "view/geometry.h"

namespace bench {
namespace {

constexpr int kClickEveryMs = 250;
constexpr int kLookEveryMs = 20;
constexpr int kPieces = 7;

// The two centre pieces flash in front of the Earth; the others hide behind
// it and are out only where they reach past its box.
bool inFrontOfTheEarth(int piece) {
    return piece == 4 || piece == 5;
}

// A whole pixel where a click on the board reaches a piece where the player
// sees it, or nothing.
std::optional<QPoint> clickPoint(board::Form& form, int piece) {
    const QRectF box = form.Gas[piece].rect();
    const QRectF earth = form.Earth.rect();
    constexpr int kGrid = 8;
    for (int gy = 1; gy < kGrid; ++gy) {
        for (int gx = 1; gx < kGrid; ++gx) {
            const QPoint pixel(static_cast<int>(std::floor((box.left() + box.width() * gx / kGrid) /
                                                           view::kTwipsPerPixel)),
                               static_cast<int>(std::floor((box.top() + box.height() * gy / kGrid) /
                                                           view::kTwipsPerPixel)));
            const QPointF twips = view::toTwips(QPointF(pixel));
            if (!view::clientRect().contains(pixel) ||
                (!inFrontOfTheEarth(piece) && earth.contains(twips))) {
                continue;
            }
            if (form.labelAt(twips) == &form.Gas[piece]) {
                return pixel;
            }
        }
    }
    return std::nullopt;
}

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
            (script_.onlyCarbon && form.Gas[i].tag() == QStringLiteral("1"))) {
            continue;
        }
        if (const std::optional<QPoint> at = clickPoint(form, i)) {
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
