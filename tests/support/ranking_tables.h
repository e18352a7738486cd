// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/code_page_932.h"
#include "ranking/ranking.h"
#include "ranking/ranking_record.h"
#include "support/text.h"

namespace testing_support {

// Slots 1 to 10 alike, scores and names: what the file holds and the
// ranking dialog shows, whatever the work slot holds.
inline bool sameTopTen(const ranking::RankingTable& a, const ranking::RankingTable& b) {
    const auto first = [](const auto& slots) { return slots.begin() + 1; };
    return std::equal(first(a.RankScore), first(a.RankScore) + ranking::kTopTen,
                      first(b.RankScore)) &&
           std::equal(first(a.RankName), first(a.RankName) + ranking::kTopTen, first(b.RankName));
}

// The tests of many copies saving one ranking file, on every platform.

// Entries as scores and names, best first.
using Slots = std::vector<std::pair<int, std::u16string>>;

// The ten best of the entries saved, each score one copy's, as the file must hold them.
inline Slots topTenOf(const std::map<int, std::u16string>& saved) {
    Slots best(saved.rbegin(), saved.rend());
    best.resize(std::min<std::size_t>(best.size(), ranking::kTopTen));
    return best;
}

// The file read as a whole table: whole when it is ten records and nothing
// after them, as a save writes it.
struct Snapshot {
    bool whole = false;
    Slots slots;
};

inline Snapshot snapshotOf(const std::string& bytes, const board::CodePage932& codePage) {
    Snapshot snapshot;
    ranking::RankingTable table;
    const int read = ranking::readRecords(bytes, codePage, table);
    std::string again;
    for (int slot = 1; slot <= read; ++slot) {
        again += ranking::recordOf(table.RankScore[slot], table.RankName[slot], codePage);
        snapshot.slots.emplace_back(table.RankScore[slot], table.RankName[slot]);
    }
    snapshot.whole = read == ranking::kTopTen && again == bytes;
    return snapshot;
}

// "score name; " for each entry, for a failure's message.
inline std::string shown(const Slots& slots) {
    std::string text;
    for (const auto& [score, name] : slots) {
        text += std::to_string(score) + " " + utf8(name) + "; ";
    }
    return text;
}

}  // namespace testing_support
