// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/services.h"

// The top-ten ranking: the table, its file and the name entry at the end of a
// game. These functions know nothing of the window beyond the services and
// the window caption handed to them.
namespace ranking {

// The places of the ranking: slots 1 to 10, shown and kept in the file.
inline constexpr int kTopTen = 10;

// Two arrays in parallel, slots 1 to 11 (index 0 is unused so that slot
// numbers read as the game names them). Slot 11 is the work slot of a new
// entry and is never read from or written to the file, nor shown.
struct RankingTable {
    static constexpr int kSlots = kTopTen + 1;
    std::array<std::int16_t, kSlots + 1> RankScore{};
    std::array<std::u16string, kSlots + 1> RankName{};
};

class RankingFiles;  // where RankingData.dat is read and written (ranking_file.h)

// The window's Load event: make the program's folder current, then LoadRanking.
void Load(RankingTable& table, RankingFiles& files);
// Reads RankingData.dat into slots 1 to 10; stops silently at the first failure.
void LoadRanking(RankingTable& table, RankingFiles& files);
// Writes slots 1 to 10; a failure is reported in a message dialog.
void SaveRanking(const RankingTable& table, RankingFiles& files, board::Dialogs& dialogs,
                 const std::u16string& title);
// Announces the place of finalScore, asks for a name, enters and shows the table.
void EnterRanking(RankingTable& table, std::int16_t finalScore, board::Dialogs& dialogs,
                  const std::u16string& title);

}  // namespace ranking
