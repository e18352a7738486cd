// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <string>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "ranking/ranking_record.h"

namespace ranking {
namespace {

const char16_t* const kSaveFailed = u"ランキングファイルの保存に失敗しました。";

// Writes the ten records through one save. Any early return drops the write
// uncommitted, so the old file stays as it was, and releases it at once.
bool writeTable(const RankingTable& table, RankingFiles& files) {
    std::array<std::string, kTopTen> records;
    for (int slot = 1; slot <= kTopTen; ++slot) {
        records[slot - 1] = recordOf(table.RankScore[slot], table.RankName[slot], files.codePage());
    }
    const std::unique_ptr<board::FileWrite> out = files.startWrite();
    if (!out) {
        return false;
    }
    for (const std::string& record : records) {
        if (!out->write(record)) {
            return false;
        }
    }
    return out->commit();
}

}  // namespace

void Load(RankingTable& table, RankingFiles& files) {
    files.enterProgramFolder();
    LoadRanking(table, files);
}

void LoadRanking(RankingTable& table, RankingFiles& files) {
    // A missing or unreadable file, like a short or broken one, leaves the
    // slots it does not reach as they were; reading never reports anything.
    if (const std::optional<std::string> bytes = files.read()) {
        readRecords(*bytes, files.codePage(), table);
    }
}

void SaveRanking(const RankingTable& table, RankingFiles& files, board::Dialogs& dialogs,
                 const std::u16string& title) {
    if (!writeTable(table, files)) {
        dialogs.message(kSaveFailed, board::MessageButtons::Ok, title);
    }
}

}  // namespace ranking
