/*
 * Plays one scripted round on the test harness's clock and records the ticks of the form's timers.
 * The name, the answer and both callbacks are in place before "Start" is pressed; then time
 * advances step by step, with a click on a piece if one is out, until the window closes or the
 * time limit passes.
 */
#include "virtual_round.h"

#include <algorithm>
#include <memory>

#include "support/harness.h"

namespace bench {
namespace {

constexpr board::Clock::Ms kBeforeStartMs = 1000;
constexpr board::Clock::Ms kClickEveryMs = 250;
constexpr board::Clock::Ms kHoldFirstDialogMs = 500;
constexpr board::Clock::Ms kHoldOtherDialogsMs = 300;
constexpr board::Clock::Ms kGiveUpMs = 120'000;

// Gives the lowest index that is both visible and enabled, or -1, and then that step goes without
// a click.
int pieceOut(board::Form& form) {
    for (int i = 0; i < form.Gas.size(); ++i) {
        if (form.Gas[i].visible() && form.Gas[i].enabled()) {
            return i;
        }
    }
    return -1;
}

}  // namespace

TimerSchedule virtualRoundSchedule() {
    auto h = std::make_unique<testing_support::Harness>();
    h->dialogs.names.push_back(u"ベンチ");
    h->dialogs.answers.push_back(board::AnswerNo);
    TimerSchedule schedule;
    const std::vector<board::Timer*> timers = h->form().timers();
    const auto placeOf = [&timers](const board::Timer& timer) {
        const auto at = std::find(timers.begin(), timers.end(), &timer);
        return at == timers.end() ? -1 : static_cast<int>(at - timers.begin());
    };
    schedule.endTimer = placeOf(h->form().Ed);
    h->clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
        if (const int place = placeOf(timer); place >= 0) {
            schedule.ticks.push_back({place, timer.interval(), due});
        }
    };
    // The player holds each dialog open a while; the timers run on behind it.
    int dialogs = 0;
    h->dialogs.whileOpen = [&](const testing_support::ShownDialog&) {
        h->advance(dialogs++ == 0 ? kHoldFirstDialogMs : kHoldOtherDialogsMs);
    };
    h->advance(kBeforeStartMs);
    h->pressStart();
    const board::Clock::Ms giveUp = h->now() + kGiveUpMs;
    while (h->window.isOpen() && h->now() < giveUp) {
        h->advance(kClickEveryMs);
        // The round can end during the advance, so the window is checked again before the form is
        // used.
        if (h->window.isOpen()) {
            if (const int piece = pieceOut(h->form()); piece >= 0) {
                h->clickPiece(piece);
            }
        }
    }
    h->clock.onTick = nullptr;
    // A round cut off by the limit gives no ticks at all, which the schedule tool reports as a
    // failure.
    if (h->window.isOpen()) {
        return {};
    }
    return schedule;
}

}  // namespace bench
