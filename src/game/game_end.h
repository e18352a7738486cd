// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace game {
class GameWindow;
}

namespace game {

// The banner's caption when the game ends with enough points; otherwise it
// keeps the caption the layout gives it ("おわり").
inline constexpr std::u16string_view kSuccessBanner = u"削減成功";

// The end of a game: the Timer event of Ed.
void attachGameEnd(game::GameWindow& window);

}  // namespace game
