// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "board/form.h"

namespace game {
class GameWindow;
}

namespace game {

// The banner's caption when the game ends with enough points; otherwise it
// keeps the caption the layout gives it ("おわり").
inline constexpr std::u16string_view kSuccessBanner = u"削減成功";

// The end of a game: the Timer event of Ed.
void attachGameEnd(game::GameWindow& window);

// Every caption the end can show on a label hidden until then, with its
// label and colour: the banner's two and each tip. A front end may draw them
// ahead of time, so that showing them at the end costs it no more than any
// other paint.
std::vector<board::LaterCaption> captionsOfTheEnd(const board::Form& form);

}  // namespace game
