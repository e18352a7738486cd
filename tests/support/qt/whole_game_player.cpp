// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qt/whole_game_player.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "board/layout.h"
#include "qt/board_values.h"
#include "qt/geometry.h"
#include "support/qt/board_pixels.h"
#include "support/qt/scripted_player.h"
#include "support/scripted_player.h"

namespace whole_game_test {
using testing_support::pixelReachingPiece;
using testing_support::pixelsLike;
using testing_support::qtPixel;

namespace {

using Ms = board::Clock::Ms;

// Plays scripted games from start to end in the real window and records what each one showed. A
// zero-delay timer calls step() once per event-loop pass; step() answers an open dialog, begins a
// newly shown game or plays on, and the last moves virtual time to the next tick. The clock
// reports ticks through onTick, and the frame's onEnded finishes play(). All passes share games_,
// whose last record belongs to the game being played and also selects its script.
constexpr Ms kClickEvery = 250;
constexpr Ms kThinkBeforeStart = 1500;
constexpr Ms kLongestGame = 5 * 60'000;  // virtual, held dialogs included
constexpr int kRealTimeoutMs = 120'000;  // only reached if the game hangs
constexpr int kPieces = 7;

// A score label as the player reads it: empty is 0.
int shown(const board::Label& label) {
    // Text that is no number also reads as 0, since toInt returns 0 when it fails.
    return label.caption().empty() ? 0 : qt::qtText(label.caption()).toInt();
}

std::vector<QPointF> piecePlaces(board::Form& form) {
    std::vector<QPointF> places;
    for (int i = 0; i < kPieces; ++i) {
        places.push_back(qt::qtPoint({form.Gas[i].rect().left, form.Gas[i].rect().top}));
    }
    return places;
}

}  // namespace

// Only wires up the timers and the tick hook; nothing runs before play() starts the pump.
Player::Player(RealGame& game, std::vector<GameScript> scripts)
    : real_(game), scripts_(std::move(scripts)) {
    pump_.setSingleShot(true);
    QObject::connect(&pump_, &QTimer::timeout, [this] { step(); });
    giveUp_.setSingleShot(true);
    QObject::connect(&giveUp_, &QTimer::timeout,
                     [this] { abort(QStringLiteral("the program did not end in real time")); });
    QObject::connect(&closer_, &QTimer::timeout, [this] { closeDialogs(); });
    real_.clock.onTick = [this](const board::Timer& timer, Ms due) { onTick(timer, due); };
}

// Both hooks capture this Player, while the RealGame is only referenced and can live on. Cleared
// here, they cannot call into a destroyed object.
Player::~Player() {
    real_.clock.onTick = nullptr;
    real_.frame().onEnded = nullptr;
}

bool Player::play() {
    real_.frame().onEnded = [this] {
        ended_ = true;
        done_ = true;
        loop_.quit();
    };
    giveUp_.start(kRealTimeoutMs);
    // A timer of 0 ms fires once the loop has handled its waiting events, so each step sees the
    // results of the one before.
    pump_.start(0);
    loop_.exec();
    giveUp_.stop();
    pump_.stop();
    closer_.stop();
    // abort() closes the frame, which may also report an end, so ended_ alone would not prove a
    // normal finish.
    return ended_ && !aborted_;
}

void Player::step() {
    if (done_) {
        return;
    }
    // Armed again first: this pass may open a dialog and go on inside its
    // nested loop, where a timer whose slot is still running never fires.
    pump_.start(0);
    // Asked before anything else: a game with a dialog open must go through atDialog(), not be
    // clicked on as if in free play.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        atDialog(*dialog);
        return;
    }
    // Nothing to play while the window is not open. The pump is already armed, so the next pass
    // looks again.
    if (!real_.window.isOpen()) {
        return;
    }
    // A generation other than the recorded one means that the window has been shown for another
    // game.
    if (real_.window.host().generation() != generation_) {
        beginGame();
        return;
    }
    playStep();
}

void Player::beginGame() {
    // script() indexes scripts_ with games_.size() - 1, so a record beyond the last script would
    // read past its end.
    if (games_.size() == scripts_.size()) {
        abort(QStringLiteral("the window was shown for a game more than scripted"));
        return;
    }
    // The record comes first, because game() and script() below both go by the last element of
    // games_.
    games_.emplace_back();
    generation_ = real_.window.host().generation();
    board::Form& form = real_.form();
    OpeningBoard& opening = game().opening;
    opening.generation = generation_;
    opening.timeShown = real_.controls().time().text();
    opening.startEnabled = real_.controls().button(&board::Form::Start).isEnabled();
    opening.hits = qt::qtText(form.Toku[board::layout::kTokuHits].caption());
    opening.penalties = qt::qtText(form.Toku[board::layout::kTokuPenalties].caption());
    opening.net = qt::qtText(form.Toku[board::layout::kTokuNetScore].caption());
    opening.earth = form.Earth.fillColor();
    opening.timersOff = real_.clock.nextDue() < 0;
    opening.bannerShown = form.Toku[board::layout::kTokuEndBanner].visible();
    opening.tipShown = form.Toku[board::layout::kTokuTip].visible();
    opening.rankingFile = real_.rankingBytes();
    opening.firstScore = real_.window.ranking.RankScore[1];
    opening.firstName = qt::qtText(real_.window.ranking.RankName[1]);
    oxygenLeft_ = script().oxygenClicks;
    skyLeft_ = script().skyClicks;
    // Forgets any dialog of the game before, so that this game's first one is recorded as new.
    dialog_ = nullptr;

    // The waiting time passes before the press, and startedAt is read after it. Edges in the
    // real-time driver show up here: 1500 ms go by without a wake while the opening board stands.
    real_.idle(kThinkBeforeStart);
    testing_support::pressButton(real_.frame().board(), &board::Form::Start);
    game().startedAt = real_.clock.now();
    nextClickAt_ = game().startedAt + kClickEvery;
}

void Player::playStep() {
    const Ms now = real_.clock.now();
    // The limit is 300'000 ms of virtual time from the start. It catches a game that keeps ticking
    // without end, which the missing-timer check below would not notice.
    if (now - game().startedAt > kLongestGame) {
        abort(QStringLiteral("the game did not end"));
        return;
    }
    if (now >= nextClickAt_) {
        const int clicks = game().hitClicks + game().missClicks + game().skyClicks;
        // Sky clicks are spread among the others: with two to make, they fall when 4 and 9 clicks
        // have been counted, so they are the fifth and the tenth. If no bare spot is found the
        // count stays put, and the next pass tries the sky again.
        if (skyLeft_ > 0 && clicks % 5 == 4) {
            clickSky();
        } else if (const std::optional<int> piece = pieceToClick()) {
            // With no piece to reach, nothing is clicked and nextClickAt_ stays in the past, so
            // each following pass tries again.
            clickPiece(*piece);
        }
    }
    // Runs on every pass, clicked or not, because virtual time moves only through this call during
    // play.
    if (!real_.wakeAtNextTick()) {
        abort(QStringLiteral("no timer runs in the middle of a game"));
    }
}

// The oxygen pieces while some are still to be clicked on purpose, else carbon dioxide.
std::optional<int> Player::pieceToClick() const {
    board::Form& form = real_.form();
    std::vector<int> oxygen;
    for (const int piece : testing_support::piecesOut(form, testing_support::Aim::AnyPiece)) {
        if (testing_support::isOxygen(form.Gas[piece])) {
            oxygen.push_back(piece);
        }
    }
    // When oxygen is still wanted but none can be reached, the choice falls through to carbon
    // dioxide and oxygenLeft_ stays as it is for a later pass.
    if (oxygenLeft_ > 0) {
        if (const std::optional<int> piece =
                testing_support::lastReachable(form, oxygen, geometry())) {
            return piece;
        }
    }
    return testing_support::lastReachable(
        form, testing_support::piecesOut(form, testing_support::Aim::CarbonOnly), geometry());
}

void Player::clickPiece(int piece) {
    board::Form& form = real_.form();
    const QString tag = qt::qtText(form.Gas[piece].tag());
    const std::optional<testing_support::ClickEffect> effect =
        testing_support::effectOf(form.Gas[piece].tag());
    // A failed ASSERT leaves only this function. The game goes on, with the failure recorded.
    ASSERT_TRUE(effect) << "Gas(" << piece << ") has Tag " << tag.toStdString();
    // The scores are read before the click, since the checks below compare the labels with these
    // values plus the effect of the piece's Tag.
    const int hits = shown(form.Toku[board::layout::kTokuHits]),
              penalties = shown(form.Toku[board::layout::kTokuPenalties]);
    const int net = shown(form.Toku[board::layout::kTokuNetScore]);

    // The mouse events are delivered before this call returns, so the labels can be checked at
    // once without another event-loop pass.
    ASSERT_TRUE(testing_support::clickPiece(real_.frame().board(), form, piece));

    const std::string where = "click on Gas(" + std::to_string(piece) + ") with Tag " +
                              tag.toStdString() + " at " + std::to_string(real_.clock.now());
    EXPECT_FALSE(form.Gas[piece].visible()) << where;
    // For example, with 20, 5 and 15 shown as hits, penalties and net, an effect of 10 points and
    // no penalty must leave 30, 5 and 25.
    EXPECT_EQ(shown(form.Toku[board::layout::kTokuHits]), hits + effect->points) << where;
    EXPECT_EQ(shown(form.Toku[board::layout::kTokuPenalties]), penalties + effect->penalty)
        << where;
    EXPECT_EQ(shown(form.Toku[board::layout::kTokuNetScore]),
              net + effect->points - effect->penalty)
        << where;
    if (effect->penalty > 0) {
        // Each piece has two Batu marks side by side in the array: piece 3 uses 6 and 7. Both must
        // show after a penalty, while a hit shows the single Maru of the same index.
        EXPECT_TRUE(form.Batu[2 * piece].visible() && form.Batu[2 * piece + 1].visible()) << where;
        ++game().missClicks;
        --oxygenLeft_;
    } else {
        EXPECT_TRUE(form.Maru[piece].visible()) << where;
        ++game().hitClicks;
    }
    game().points += effect->points;
    game().penalties += effect->penalty;
    nextClickAt_ = real_.clock.now() + kClickEvery;
}

void Player::clickSky() {
    board::Form& form = real_.form();
    // Three candidate spots in twips, tried in order; the first one that no label covers gets the
    // click.
    for (const board::PointF twips :
         {board::PointF{1800, 9000}, board::PointF{13200, 9150}, board::PointF{600, 6300}}) {
        const board::PointF device = geometry().toDevice(twips);
        // The position is cut to a whole pixel and that pixel is converted back for the label
        // test. Testing the twips directly could judge a slightly different spot from the one
        // clicked.
        const QPoint at(static_cast<int>(device.x), static_cast<int>(device.y));
        if (form.labelAt(geometry().toTwips(qt::boardPoint(QPointF(at)))) != nullptr) {
            continue;
        }
        const QString before = qt::qtText(form.Toku[board::layout::kTokuNetScore].caption());
        QTest::mouseClick(&real_.frame().board(), Qt::LeftButton, {}, at);
        EXPECT_EQ(qt::qtText(form.Toku[board::layout::kTokuNetScore].caption()), before)
            << "a click on the sky scored";
        ++game().skyClicks;
        --skyLeft_;
        nextClickAt_ = real_.clock.now() + kClickEvery;
        return;
    }
}

void Player::atDialog(QWidget& dialog) {
    const Ms now = real_.clock.now();
    // A null dialog_ means that no dialog was open at the last look, so this one is recorded once.
    // Later passes on the same dialog skip this block.
    if (dialog_ == nullptr) {
        dialog_ = &dialog;
        dialogOpenedAt_ = now;
        const auto* box = qobject_cast<QMessageBox*>(&dialog);
        const auto* prompt = qobject_cast<QInputDialog*>(&dialog);
        game().dialogs.push_back(
            {box ? SeenDialog::Message : SeenDialog::NamePrompt, dialog.windowTitle(),
             box ? box->text() : (prompt ? prompt->labelText() : QString()), now});
        // Taken only at the first dialog, before time moves on behind it. The piece positions are
        // the baseline for whileHeld(), and setting nextClickAt_ to now makes its first pass click
        // at once.
        if (game().dialogs.size() == 1) {
            endSnapshot();
            piecesAtDialog_ = piecePlaces(real_.form());
            nextClickAt_ = now;
        }
    }
    // With a hold of 1000 ms and a dialog opened at 60'000, passes are held until the clock
    // reaches 61'000. A hold of 0 is answered in the same pass.
    if (game().dialogs.size() == 1 && now - dialogOpenedAt_ < script().holdFirstDialog) {
        whileHeld();
        return;
    }
    answer(dialog);
}

void Player::whileHeld() {
    board::Form& form = real_.form();
    if (real_.clock.now() >= nextClickAt_) {
        // Clicks on the board and on "Reset" do nothing while a dialog is open.
        for (int i = 0; i < kPieces; ++i) {
            if (const std::optional<testing_support::DevicePixel> at =
                    pixelReachingPiece(form, i, geometry())) {
                const QString before =
                    qt::qtText(form.Toku[board::layout::kTokuNetScore].caption());
                QTest::mouseClick(&real_.frame().board(), Qt::LeftButton, {}, qtPixel(*at));
                EXPECT_EQ(qt::qtText(form.Toku[board::layout::kTokuNetScore].caption()), before)
                    << "a click scored behind a dialog";
                EXPECT_TRUE(form.Gas[i].visible()) << "a click took Gas(" << i << ")";
                ++game().refusedClicks;
                // One piece is enough for each round; the next round comes 250 ms of virtual time
                // later.
                break;
            }
        }
        // A Reset that got through would show up as a new generation.
        const std::uint64_t generation = real_.window.host().generation();
        QTest::mouseClick(&real_.controls().button(&board::Form::Reset), Qt::LeftButton);
        EXPECT_EQ(real_.window.host().generation(), generation) << "Reset behind a dialog";
        nextClickAt_ = real_.clock.now() + kClickEvery;
    }
    // One wake may fire more than one tick or none, so the difference of the counter is added
    // rather than 1.
    const std::uint64_t before = real_.clock.ticksFired();
    if (!real_.wakeAtNextTick()) {
        abort(QStringLiteral("the board stood still behind a dialog"));
        return;
    }
    game().ticksInDialogs += static_cast<int>(real_.clock.ticksFired() - before);
    // The window is checked again after the wake, before its form is read. The flag is only ever
    // set, so pieces that return to their old places still count as moved.
    if (real_.window.isOpen() && piecePlaces(real_.form()) != piecesAtDialog_) {
        game().piecesMovedInDialogs = true;
    }
}

void Player::answer(QWidget& dialog) {
    // Cleared before answering so that the next dialog counts as a new one, even if it lies at the
    // same address.
    dialog_ = nullptr;
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box != nullptr &&
        testing_support::endDialogOf(dialog) == testing_support::EndDialog::PlayOnQuestion &&
        script().escapeTheQuestion && !game().questionEscaped) {
        dialog_ = &dialog;  // still the dialog seen open: answered at a later pass
        escapeTheQuestion(*box);
        return;
    }
    const QString kind = dialog.metaObject()->className();
    if (!testing_support::answerDialog(dialog, {qt::boardText(script().name), script().answer})) {
        abort(QStringLiteral("a dialog that could not be answered: ") + kind);
    }
}

// Escape by habit, then the close button's close: the question stays open
// and the game goes on behind it. It is answered at the next pass, where a
// question asked anew would count as a dialog of its own.
void Player::escapeTheQuestion(QMessageBox& box) {
    game().questionEscaped = true;
    QTest::keyClick(&box, Qt::Key_Escape);
    box.close();
    // Three things must hold together: the same box is still visible and still the active modal
    // widget, the window is open, and the frame has not reported an end.
    game().questionOpenAfterEscape = box.isVisible() && QApplication::activeModalWidget() == &box &&
                                     real_.window.isOpen() && !ended_;
}

void Player::endSnapshot() {
    board::Form& form = real_.form();
    EndBoard& end = game().end;
    end.banner = qt::qtText(form.Toku[board::layout::kTokuEndBanner].caption());
    end.bannerColour = form.Toku[board::layout::kTokuEndBanner].foreColor();
    end.bannerShown = form.Toku[board::layout::kTokuEndBanner].visible();
    end.tipShown = form.Toku[board::layout::kTokuTip].visible();
    end.tip = qt::qtText(form.Toku[board::layout::kTokuTip].caption());
    end.timeShown = real_.controls().time().text();
    // Starts from false and is joined with or, so a single enabled piece is enough to make it
    // true.
    end.piecesEnabled = false;
    for (int i = 0; i < kPieces; ++i) {
        end.piecesEnabled = end.piecesEnabled || form.Gas[i].enabled();
    }
    end.finalScore = real_.window.settings.FinalScore;
    const QImage image = real_.frame().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const board::RectF box = geometry().toDevice(form.Toku[board::layout::kTokuEndBanner].rect());
    // The box is widened to whole pixels and kept inside the image. A left edge of 10.4 and a
    // width of 20.2 become pixels 10 to 30, 21 in all.
    const QRect banner =
        QRectF(box.left, box.top, box.width, box.height).toAlignedRect() & image.rect();
    end.bannerPixels = pixelsLike(image, banner, qt::qtColor(end.bannerColour));
}

// Ed is recognised by its address. The checks run from left to right: without a record game()
// would have no last element, and the form is read only while the window is open.
void Player::onTick(const board::Timer& timer, Ms due) {
    if (!games_.empty() && real_.window.isOpen() && &timer == &real_.form().Ed) {
        game().edTicks.push_back(due);
    }
}

// Stops the pump before closing, so no further step acts on a game being torn down. quit() reaches
// only the player's own loop, and play() cannot return while a dialog's nested loop still runs
// above it; closer_ ends those.
void Player::abort(const QString& why) {
    ADD_FAILURE() << why.toStdString();
    aborted_ = true;
    done_ = true;
    pump_.stop();
    real_.frame().close();  // ends the game at once, as closing from the frame does
    // Not single-shot, unlike the other two timers: it fires again until play() stops it, so
    // dialogs that lie on top of each other are closed one after another.
    closer_.start(0);
    loop_.quit();
}

// Rejected rather than closed: the question refuses to be closed.
void Player::closeDialogs() {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
    } else if (QWidget* other = QApplication::activeModalWidget()) {
        other->close();
    }
}

}  // namespace whole_game_test
