// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "ranking/ranking.h"
#include "ranking/ranking_entry.h"
#include "ranking/ranking_file.h"
#include "ranking/ranking_record.h"

namespace ranking {
namespace {

// Loads the ranking table from its stored bytes and writes it back as ten records. A save hands
// the storage a callback that turns the bytes stored at that moment into the new ones, so one form
// can merge a game's result into them and the other overwrites them.
const char16_t* const kSaveFailed = u"ランキングファイルの保存に失敗しました。";

// The ten records of slots 1 to 10.
std::string recordsOf(const RankingTable& table, const board::CodePage932& codePage) {
    std::string bytes;
    for (int slot = 1; slot <= kTopTen; ++slot) {
        bytes += recordOf(table.RankScore[slot], table.RankName[slot], codePage);
    }
    return bytes;
}

// A save made without the lock still counts as saved, so it shows no message.
void reportFailure(bool saved, board::Dialogs& dialogs, const std::u16string& title) {
    if (!saved) {
        dialogs.message(kSaveFailed, board::MessageButtons::Ok, title);
    }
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

void SaveRanking(const RankingTable& table, const GameResult& game, RankingFiles& files,
                 board::Dialogs& dialogs, const std::u16string& title) {
    const board::CodePage932& codePage = files.codePage();
    const bool saved = files.replace([&](const std::optional<std::string>& stored) {
        if (!stored) {
            return recordsOf(table, codePage);
        }
        // Slots the stored file does not reach fall back to `game.atLoad`, not to `table`: with
        // three readable records, slots 4 to 10 come from there.
        RankingTable now = game.atLoad;
        readRecords(*stored, codePage, now);
        if (game.entry) {
            placeEntry(now, game.entry->score, game.entry->name);
        }
        // Without an entry, this writes back the stored ranking and ignores `table`.
        return recordsOf(now, codePage);
    });
    reportFailure(saved, dialogs, title);
}

// Ignores what is stored, so records another copy saved meanwhile are replaced by `table`.
void SaveRanking(const RankingTable& table, RankingFiles& files, board::Dialogs& dialogs,
                 const std::u16string& title) {
    const std::string records = recordsOf(table, files.codePage());
    reportFailure(files.replace([&](const std::optional<std::string>&) { return records; }),
                  dialogs, title);
}

}  // namespace ranking
