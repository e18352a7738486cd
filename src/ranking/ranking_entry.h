// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "ranking/name_length.h"
#include "ranking/ranking.h"

// The pieces of EnterRanking: the place a score reaches, the entry into the
// table, and the texts of its dialogs.
namespace ranking {

// The name cut to kMaxNameUnits units; a cut that would fall between the two
// halves of a surrogate pair falls before the pair.
std::u16string boundedName(std::u16string name);

// 1 plus the number of slots 1 to 10 whose score is strictly greater: 11 when
// the score reaches no place.
int announcedRank(const RankingTable& table, std::int16_t score);

// Puts the entry into the work slot and sorts slots 1 to 11 by the exchange
// sort, highest score first, the new entry ahead of stored entries of its
// score: it ends at exactly its announced rank. Stored entries of equal
// score may change places as the sort moves them; a table that was out of
// order ends sorted. Slot 11 ends holding the entry that dropped out.
void placeEntry(RankingTable& table, std::int16_t score, const std::u16string& name);

// "得点は 5点でした。": the score alone, outside the top ten.
std::u16string outsideTopTenText(std::int16_t score);
// "第 3 位です。" CR LF "名前を入力してください。"
std::u16string namePrompt(int rank);
// The score right-aligned in six characters.
std::u16string scoreColumn(std::int16_t score);
// The heading and the lines of slots 1 to 10, each ending in CR LF.
std::u16string tableText(const RankingTable& table);

}  // namespace ranking
