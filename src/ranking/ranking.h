// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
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

    // Equal when every slot is, the work slot's included.
    bool operator==(const RankingTable&) const = default;
};

// One entry of the ranking: a score and the name it was entered under.
struct RankingEntry {
    std::int16_t score = 0;
    std::u16string name;
};

// What the end of a game saves: the table as the window read it at its Load,
// and the entry the game placed in it, when its score took a place.
struct GameResult {
    RankingTable atLoad;
    std::optional<RankingEntry> entry;
};

class RankingFiles;  // where RankingData.dat is read and written (ranking_file.h)

// The window's Load event: make the program's folder current, then LoadRanking.
void Load(RankingTable& table, RankingFiles& files);
// Reads RankingData.dat into slots 1 to 10; stops silently at the first failure.
void LoadRanking(RankingTable& table, RankingFiles& files);
// The save at the end of a game. Other copies of the game may have saved
// since this one read the file, so under the ranking's lock the file is read
// again over the table as it was read at Load, as LoadRanking reads it, the
// game's entry is placed into it as EnterRanking places it, and its ten
// records replace the file. With nothing stored to read, that is `table`,
// the game's own. A failure is reported in a message dialog.
void SaveRanking(const RankingTable& table, const GameResult& game, RankingFiles& files,
                 board::Dialogs& dialogs, const std::u16string& title);
// Writes slots 1 to 10 of `table` in place of the file, whatever it holds; a
// failure is reported in a message dialog.
void SaveRanking(const RankingTable& table, RankingFiles& files, board::Dialogs& dialogs,
                 const std::u16string& title);
// Announces the place of finalScore, asks for a name, enters and shows the
// table. Returns the entry placed, or nothing when the score took no place.
std::optional<RankingEntry> EnterRanking(RankingTable& table, std::int16_t finalScore,
                                         board::Dialogs& dialogs, const std::u16string& title);

}  // namespace ranking
