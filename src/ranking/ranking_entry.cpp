#include "ranking/ranking_entry.h"

#include <algorithm>
#include <array>

namespace ranking {
namespace {

struct Entry {
    std::int16_t score;
    QString name;
};

}  // namespace

int announcedRank(const RankingTable& table, std::int16_t score) {
    const auto first = table.RankScore.begin() + 1;
    return 1 + static_cast<int>(std::count_if(first, first + kTopTen, [score](std::int16_t stored) {
               return stored > score;
           }));
}

void placeEntry(RankingTable& table, std::int16_t score, const QString& name) {
    // The new entry goes in front of the stored ones, so a stable sort puts it
    // ahead of every stored entry of its score and behind every higher one:
    // the place it was announced with.
    std::array<Entry, RankingTable::kSlots> entries;
    entries[0] = {score, name};
    for (int slot = 1; slot <= kTopTen; ++slot) {
        entries[slot] = {table.RankScore[slot], table.RankName[slot]};
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    for (int slot = 1; slot <= RankingTable::kSlots; ++slot) {
        table.RankScore[slot] = entries[slot - 1].score;
        table.RankName[slot] = entries[slot - 1].name;
    }
}

void EnterRanking(RankingTable& table, std::int16_t finalScore, board::Dialogs& dialogs,
                  const QString& title) {
    const int rank = announcedRank(table, finalScore);
    if (rank > kTopTen) {
        dialogs.message(outsideTopTenText(finalScore), board::MessageButtons::Ok, title);
        return;
    }
    // Cancel gives the empty name, which is entered like any other.
    const QString name = dialogs.input(namePrompt(rank), title);
    placeEntry(table, finalScore, name);
    dialogs.message(tableText(table), board::MessageButtons::Ok, title);
}

}  // namespace ranking
