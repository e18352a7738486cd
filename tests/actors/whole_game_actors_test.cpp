// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "actor_start.h"
#include "support/harness.h"

namespace {

using actors_test::TimerOf;
using board::Form;
using game::GameSettings;
using testing_support::Harness;

// An actor's timers, as far as a whole game looks at them: edge actors have
// three, the centre ones two (`step` null).
struct ActorTimers {
    int piece;
    std::vector<TimerOf> timers;  // the appear or on timer first
    std::int16_t GameSettings::*step;
    board::Clock::Ms longestCycle;  // pause plus pop-out or flash at its longest
};

const ActorTimers kActors[] = {
    {0, {&Form::T01, &Form::T02, &Form::T03}, &GameSettings::Spd0, 10000 + 42 * 30},
    {1, {&Form::T11, &Form::T12, &Form::T13}, &GameSettings::Spd1, 10000 + 62 * 30},
    {2, {&Form::T21, &Form::T22, &Form::T23}, &GameSettings::Spd2, 10000 + 62 * 30},
    {3, {&Form::T31, &Form::T32, &Form::T33}, &GameSettings::Spd3, 10000 + 42 * 30},
    {4, {&Form::T41, &Form::T42}, nullptr, 10000 + 300},
    {5, {&Form::T51, &Form::T52}, nullptr, 10000 + 300},
};

struct Kind {
    std::u16string caption, tag;
    bool operator==(const Kind&) const = default;
};

Kind kindOf(const board::Label& piece) {
    return {piece.caption(), piece.tag()};
}

// Checked between any two timer events of a whole game: at most one timer of
// each actor runs; the step of an edge actor is positive whenever its appear
// timer runs; a piece's kind changes only in its own appear (or on) step and
// its caption and Tag always agree.
class GameWatch {
  public:
    explicit GameWatch(Harness& h) : h_(h) {
        for (std::size_t i = 0; i < std::size(kActors); ++i) {
            kinds_[i] = kindOf(h_.form().Gas[kActors[i].piece]);
        }
    }

    void beforeTick(const board::Timer& timer, board::Clock::Ms due) {
        check();
        last_ = &timer;
        for (std::size_t i = 0; i < std::size(kActors); ++i) {
            if (&timer == &(h_.form().*kActors[i].timers.front())) {
                appearances[i].push_back(due);
            }
        }
    }

    void check() {
        const Form& form = h_.form();
        for (std::size_t i = 0; i < std::size(kActors); ++i) {
            const ActorTimers& actor = kActors[i];
            int running = 0;
            for (TimerOf timer : actor.timers) {
                running += (form.*timer).enabled() ? 1 : 0;
            }
            ASSERT_LE(running, 1) << "actor " << i;
            if (actor.step != nullptr && (form.*actor.timers.front()).enabled()) {
                ASSERT_GT(h_.settings().*actor.step, 0) << "actor " << i;
            }
            const Kind now = kindOf(form.Gas[actor.piece]);
            if (!(now == kinds_[i])) {
                ASSERT_EQ(last_, &(form.*actor.timers.front())) << "actor " << i;
                kinds_[i] = now;
            }
            const bool co2 = now.caption == u"Co2";
            ASSERT_TRUE(co2 || now.caption == u"O 2");
            ASSERT_EQ(now.tag, co2 ? u"0" : u"1");
        }
    }

    std::array<std::vector<board::Clock::Ms>, std::size(kActors)> appearances;

  private:
    Harness& h_;
    std::array<Kind, std::size(kActors)> kinds_;
    const board::Timer* last_ = nullptr;
};

TEST(Actors, KeepCyclingThroughAWholeGame) {
    Harness h;
    h.pressStart();
    GameWatch watch(h);
    h.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
        watch.beforeTick(timer, due);
    };
    // Up to the last moment before the end, which belongs to the game's end.
    constexpr board::Clock::Ms kEnd = 59999;
    h.advanceTo(kEnd);
    h.clock.onTick = nullptr;
    watch.check();

    for (std::size_t i = 0; i < std::size(kActors); ++i) {
        SCOPED_TRACE(i);
        const std::vector<board::Clock::Ms>& times = watch.appearances[i];
        ASSERT_GE(times.size(), 5u);
        EXPECT_EQ(times.front(), 100);
        for (std::size_t k = 1; k < times.size(); ++k) {
            EXPECT_LE(times[k] - times[k - 1], kActors[i].longestCycle);
        }
        EXPECT_GE(times.back(), kEnd - kActors[i].longestCycle);
    }
}

}  // namespace
