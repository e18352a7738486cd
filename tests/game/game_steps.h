// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/conversions.h"
#include "board/form.h"
#include "board/layout.h"
#include "ranking/ranking.h"
#include "support/harness.h"
#include "support/ranking_tables.h"

// Steps and observations shared by the tests of the start, the clock and the
// end of a game.
namespace game_test {

using Ms = board::Clock::Ms;
using testing_support::Harness;
using testing_support::sameTopTen;
using testing_support::ShownDialog;

inline constexpr int kRoundSeconds = board::layout::kRoundSeconds;
inline constexpr Ms kGameLength = board::layout::kRoundMs;  // Ed's interval: the end after Start
// The time box as a new form shows it, before Start: the round's length.
inline std::u16string firstTime() {
    return board::layout::time().text;
}
inline constexpr board::Color kMagenta = 0xFF00FF;
inline constexpr board::Color kRed = 0x0000FF;
inline constexpr board::Color kLightCyan = 0xFFFF80;
inline constexpr board::Color kLightOrange = 0x80C0FF;
inline constexpr board::Color kDarkRed = 0x0000C0;

inline bool isQuestion(const ShownDialog& d) {
    return d.kind == ShownDialog::Message && d.buttons == board::MessageButtons::YesNo;
}

// How many continue questions the fake dialogs have shown.
int questionsAsked(const Harness& h);

// The board as it stood while the continue question was open.
struct AtQuestion {
    int times = 0;  // how often the question was asked
    std::u16string time, banner, tip;
    board::Color bannerColor = 0, earthColor = 0;
    bool bannerShown = false, tipShown = false;
    bool anyPieceEnabled = true, caEnabled = true, edEnabled = false;
    std::int16_t finalScore = -1;
    ranking::RankingTable ranking;
};

// Records the board at the continue question into `seen` (which must outlive
// the game), then runs `more` while the question is still open.
void recordAtQuestion(Harness& h, AtQuestion& seen,
                      std::function<void(const ShownDialog&)> more = {});

// Every timer of the form: enabled and when it is next due.
struct TimerState {
    bool enabled;
    Ms due;
    bool operator==(const TimerState&) const = default;
};
std::vector<TimerState> timerStates(board::Form& form);

// A ranking table with the given names and scores in slots 1, 2, ...
ranking::RankingTable tableOf(
    std::initializer_list<std::pair<std::int16_t, std::u16string>> entries);
// How many of slots 1 to 10 hold this name.
int entriesNamed(const ranking::RankingTable& table, const std::u16string& name);

// The bytes of the ranking file, or an empty array when there is none.
std::string rankingBytes(const Harness& h);

}  // namespace game_test
