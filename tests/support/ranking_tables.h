// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

#include "ranking/ranking.h"

namespace testing_support {

// Slots 1 to 10 alike, scores and names: what the file holds and the
// ranking dialog shows, whatever the work slot holds.
inline bool sameTopTen(const ranking::RankingTable& a, const ranking::RankingTable& b) {
    const auto first = [](const auto& slots) { return slots.begin() + 1; };
    return std::equal(first(a.RankScore), first(a.RankScore) + ranking::kTopTen,
                      first(b.RankScore)) &&
           std::equal(first(a.RankName), first(a.RankName) + ranking::kTopTen, first(b.RankName));
}

}  // namespace testing_support
