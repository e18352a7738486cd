// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ranking/ranking.h"

// The records of RankingData.dat: ten lines, slot 1 first, each the decimal
// score, a comma, the name in double quotes in code page 932, and CR LF.
namespace ranking {

// One record, bytes exactly as the file holds them.
std::string recordOf(std::int16_t score, const std::u16string& name,
                     const board::CodePage932& codePage);

// Reads records from the start of the bytes into slots 1, 2, ... in turn and
// stops at the first that does not read, at the end of the bytes, or after
// slot 10. A slot takes a record only when the whole record reads; the slots
// after the stop keep what they held. Returns the number of slots filled.
int readRecords(std::string_view bytes, const board::CodePage932& codePage, RankingTable& table);

}  // namespace ranking
