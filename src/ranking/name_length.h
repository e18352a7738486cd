// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The longest name the ranking keeps, in UTF-16 units: far beyond any
// player's name, and small enough that ten of the longest names, every
// unit written as two bytes, make a file of some 20 KB, well inside what a
// load reads back. The name prompts of both front ends take no more, and the
// entry cuts anything longer.
namespace ranking {

constexpr std::size_t kMaxNameUnits = 1000;

}  // namespace ranking
