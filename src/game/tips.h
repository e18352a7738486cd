// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace game {

// The energy-saving tips, one of which is shown at the end of every game.
inline constexpr int kTipCount = 10;

// Tip k, for k from 0 to kTipCount - 1.
std::u16string_view tip(int k);

}  // namespace game
