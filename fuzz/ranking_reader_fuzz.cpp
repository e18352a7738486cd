// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the ranking file reader as RankingData.dat. Besides the
// sanitizers' checks it holds the reader to its promises: it never reads past
// slot 10, leaves the slots it did not reach alone, and whatever it read
// saves to a file that reads back to the same ten records.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "qt/code_page_932.h"
#include "ranking/ranking.h"
#include "ranking/ranking_record.h"

namespace {

ranking::RankingTable heldTable() {
    ranking::RankingTable table;
    for (int slot = 1; slot <= ranking::RankingTable::kSlots; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(-slot);
        table.RankName[slot] = u"held";
    }
    return table;
}

std::string fileOf(const ranking::RankingTable& table, const board::CodePage932& codePage) {
    std::string bytes;
    for (int slot = 1; slot <= ranking::kTopTen; ++slot) {
        bytes += ranking::recordOf(table.RankScore[slot], table.RankName[slot], codePage);
    }
    return bytes;
}

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const qt::QtCodePage932 codePage;
    ranking::RankingTable table = heldTable();
    const int read = ranking::readRecords(bytes, codePage, table);
    require(read >= 0 && read <= ranking::kTopTen);
    const ranking::RankingTable held = heldTable();
    for (int slot = read + 1; slot <= ranking::RankingTable::kSlots; ++slot) {
        require(table.RankScore[slot] == held.RankScore[slot]);
        require(table.RankName[slot] == held.RankName[slot]);
    }

    // What is written reads back whole; written again, it is the same file.
    const std::string saved = fileOf(table, codePage);
    ranking::RankingTable again = heldTable();
    require(ranking::readRecords(saved, codePage, again) == ranking::kTopTen);
    require(fileOf(again, codePage) == saved);
    return 0;
}
