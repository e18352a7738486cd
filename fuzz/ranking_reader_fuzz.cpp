// Feeds any bytes to the ranking file reader as RankingData.dat. Besides the
// sanitizers' checks it holds the reader to its promises: it never reads past
// slot 10, leaves the slots it did not reach alone, and whatever it read
// saves to a file that reads back to the same ten records.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "ranking/ranking.h"
#include "ranking/ranking_record.h"

namespace {

ranking::RankingTable heldTable() {
    ranking::RankingTable table;
    for (int slot = 1; slot <= ranking::RankingTable::kSlots; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(-slot);
        table.RankName[slot] = QStringLiteral("held");
    }
    return table;
}

QByteArray fileOf(const ranking::RankingTable& table) {
    QByteArray bytes;
    for (int slot = 1; slot <= ranking::kFileSlots; ++slot) {
        bytes += ranking::recordOf(table.RankScore[slot], table.RankName[slot]).value();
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
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ranking::RankingTable table = heldTable();
    const int read = ranking::readRecords(bytes, table);
    require(read >= 0 && read <= ranking::kFileSlots);
    const ranking::RankingTable held = heldTable();
    for (int slot = read + 1; slot <= ranking::RankingTable::kSlots; ++slot) {
        require(table.RankScore[slot] == held.RankScore[slot]);
        require(table.RankName[slot] == held.RankName[slot]);
    }

    // What is written reads back whole; written again, it is the same file.
    const QByteArray saved = fileOf(table);
    ranking::RankingTable again = heldTable();
    require(ranking::readRecords(saved, again) == ranking::kFileSlots);
    require(fileOf(again) == saved);
    return 0;
}
