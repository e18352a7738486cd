// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_steps.h"

#include <algorithm>
#include <utility>

namespace game_test {

// Observation helpers for tests of a game's end: they count the continue questions, snapshot the
// board while one is open, and read timers, ranking tables and the ranking file. recordAtQuestion
// works through the harness's single whileOpen hook, so it has to be called before the game
// reaches the question, and assigning that hook again drops the recording. The other helpers only
// read what they are given or build a new value.
int questionsAsked(const Harness& h) {
    return static_cast<int>(std::count_if(h.dialogs.shown.begin(), h.dialogs.shown.end(),
                                          [](const ShownDialog& d) { return isQuestion(d); }));
}

void recordAtQuestion(Harness& h, AtQuestion& seen, std::function<void(const ShownDialog&)> more) {
    // The hook keeps references to the harness and to `seen`, but owns `more`, which is moved into
    // it.
    h.dialogs.whileOpen = [&h, &seen, more = std::move(more)](const ShownDialog& d) {
        if (isQuestion(d) && h.window.isOpen()) {
            board::Form& form = h.form();
            ++seen.times;
            seen.time = form.Time.text();
            seen.banner = form.Toku[board::layout::kTokuEndBanner].caption();
            seen.bannerColor = form.Toku[board::layout::kTokuEndBanner].foreColor();
            seen.earthColor = form.Earth.fillColor();
            seen.bannerShown = form.Toku[board::layout::kTokuEndBanner].visible();
            seen.tip = form.Toku[board::layout::kTokuTip].caption();
            seen.tipShown = form.Toku[board::layout::kTokuTip].visible();
            // Cleared first because AtQuestion starts it as true: a question that never came
            // cannot pass for a board with its pieces disabled.
            seen.anyPieceEnabled = false;
            for (int i = 0; i < form.Gas.size(); ++i) {
                seen.anyPieceEnabled = seen.anyPieceEnabled || form.Gas[i].enabled();
            }
            seen.caEnabled = form.Ca.enabled();
            seen.edEnabled = form.Ed.enabled();
            seen.finalScore = h.settings().FinalScore;
            seen.ranking = h.window.ranking;
        }
        // Runs for every dialog, not just the question. The test is needed since calling an empty
        // std::function throws.
        if (more) {
            more(d);
        }
    };
}

std::vector<TimerState> timerStates(board::Form& form) {
    std::vector<TimerState> states;
    for (const board::Timer* t : form.timers()) {
        states.push_back({t->enabled(), t->due()});
    }
    return states;
}

ranking::RankingTable tableOf(
    std::initializer_list<std::pair<std::int16_t, std::u16string>> entries) {
    ranking::RankingTable table;
    // Entries go in as given, unsorted, from slot 1; slot 0 keeps its default.
    int slot = 1;
    for (const auto& [score, name] : entries) {
        table.RankScore[static_cast<std::size_t>(slot)] = score;
        table.RankName[static_cast<std::size_t>(slot)] = name;
        ++slot;
    }
    return table;
}

int entriesNamed(const ranking::RankingTable& table, const std::u16string& name) {
    int n = 0;
    for (std::size_t slot = 1; slot <= 10; ++slot) {
        n += table.RankName[slot] == name ? 1 : 0;
    }
    return n;
}

std::string rankingBytes(const Harness& h) {
    return testing_support::fileBytes(h.rankingPath());
}

}  // namespace game_test
