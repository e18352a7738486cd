// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wiring.h"

#include <utility>

#include "actors/bonus.h"
#include "actors/centre_actors.h"
#include "actors/edge_actors.h"
#include "game/game_end.h"
#include "game/start_clock.h"
#include "scoring/scoring.h"

namespace app {

// Builds the game's window from a platform, a home page and a list of attach functions, and
// gathers the captions that front ends prepare before play.
std::vector<game::Rules> gameRules() {
    return {game::attachStartAndClock,  game::attachGameEnd, actors::attachEdgeActors,
            actors::attachCentreActors, actors::attachBonus, scoring::attachScoring};
}

// The clock is declared before the window, so it is already built when the window receives it.
Game::Game(const Platform& platform, std::u16string homePage, std::vector<game::Rules> rules)
    : window({clock, platform, std::move(homePage)}, std::move(rules)) {}

std::vector<board::LaterCaption> captionsShownLater(const board::Form& form) {
    std::vector<board::LaterCaption> later = actors::captionsOfTheBonus(form);
    const std::vector<board::LaterCaption> end = game::captionsOfTheEnd(form);
    later.insert(later.end(), end.begin(), end.end());
    return later;
}

}  // namespace app
