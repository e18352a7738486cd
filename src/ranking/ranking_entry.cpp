// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_entry.h"

#include <algorithm>
#include <utility>

namespace ranking {

int announcedRank(const RankingTable& table, std::int16_t score) {
    const auto first = table.RankScore.begin() + 1;
    return 1 + static_cast<int>(std::count_if(first, first + kTopTen, [score](std::int16_t stored) {
               return stored > score;
           }));
}

std::u16string boundedName(std::u16string name) {
    if (name.size() > kMaxNameUnits) {
        const char16_t last = name[kMaxNameUnits - 1];
        const bool splitsAPair = last >= 0xD800 && last <= 0xDBFF;
        name.resize(splitsAPair ? kMaxNameUnits - 1 : kMaxNameUnits);
    }
    return name;
}

void placeEntry(RankingTable& table, std::int16_t score, const std::u16string& name) {
    constexpr int kWorkSlot = RankingTable::kSlots;
    table.RankScore[kWorkSlot] = score;
    table.RankName[kWorkSlot] = name;
    // The exchange sort of the game's ranking, which exchanges only on a
    // strictly lower score, with one change: the new entry also passes a
    // stored entry of its own score. So it wins every tie and takes the
    // place it was announced with; everything else moves as the plain
    // exchange sort moves it.
    int newEntry = kWorkSlot;  // the slot the new entry is in as the sort moves it
    for (int i = 1; i <= kTopTen; ++i) {
        for (int k = i + 1; k <= RankingTable::kSlots; ++k) {
            const bool lower = table.RankScore[i] < table.RankScore[k];
            const bool newTies = k == newEntry && table.RankScore[i] == table.RankScore[k];
            if (lower || newTies) {
                std::swap(table.RankScore[i], table.RankScore[k]);
                std::swap(table.RankName[i], table.RankName[k]);
                newEntry = newEntry == i ? k : newEntry == k ? i : newEntry;
            }
        }
    }
}

std::optional<RankingEntry> EnterRanking(RankingTable& table, std::int16_t finalScore,
                                         board::Dialogs& dialogs, const std::u16string& title) {
    const int rank = announcedRank(table, finalScore);
    if (rank > kTopTen) {
        dialogs.message(outsideTopTenText(finalScore), board::MessageButtons::Ok, title);
        return std::nullopt;
    }
    // Cancel gives the empty name, which is entered like any other.
    const std::u16string name = boundedName(dialogs.input(namePrompt(rank), title));
    placeEntry(table, finalScore, name);
    dialogs.message(tableText(table), board::MessageButtons::Ok, title);
    return RankingEntry{finalScore, name};
}

}  // namespace ranking
