#pragma once

#include <QStringView>

namespace game {

// The energy-saving tips, one of which is shown at the end of every game.
inline constexpr int kTipCount = 10;

// Tip k, for k from 0 to kTipCount - 1.
QStringView tip(int k);

}  // namespace game
