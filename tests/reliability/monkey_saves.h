// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"

namespace reliability_test {

// What went wrong, in words; nothing when every rule holds.
using Finding = std::optional<std::string>;

// Slots 1 to 10 of a ranking table.
struct TopTen {
    std::array<std::int16_t, 10> scores{};
    std::array<std::u16string, 10> names;
};

// What RankingData.dat must read back as after a save of a table: the ten
// entries saved, their names as the writer's rules change them.
class SavedRanking {
  public:
    // Names go through this code page, as the game's file does.
    explicit SavedRanking(const board::CodePage932& codePage) : codePage_(codePage) {}

    // The entries of the table as the file must give them back.
    TopTen expectedFrom(const ranking::RankingTable& table);

    // The file read through LoadRanking into a fresh table holds exactly these.
    static Finding fileHolds(ranking::RankingFiles& files, const TopTen& expected);
    // Slots 1 to 10 of the table hold exactly these.
    static Finding tableHolds(const ranking::RankingTable& table, const TopTen& expected);

  private:
    std::u16string readBack(const std::u16string& name);
    std::u16string characterBack(std::u16string_view character);

    const board::CodePage932& codePage_;
    std::unordered_map<char32_t, std::u16string> characterBack_;
};

}  // namespace reliability_test
