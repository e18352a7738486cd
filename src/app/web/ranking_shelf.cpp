// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web/ranking_shelf.h"

#include <emscripten.h>

#include "board/conversions.h"
#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "ranking/ranking_record.h"

namespace {

EM_JS(void, jsTopTenRow,
      (int place, const char16_t* rank, int rankLength, const char16_t* score, int scoreLength,
       const char16_t* name, int nameLength),
      {
          Kelvora.ranking.row(place, Kelvora.textOf(HEAPU16, rank, rankLength),
                              Kelvora.textOf(HEAPU16, score, scoreLength),
                              Kelvora.textOf(HEAPU16, name, nameLength));
      });
// 0: loaded; 1: not a ranking file; 2: the browser refused to store it.
EM_JS(void, jsLoadStatus, (int status), { Kelvora.ranking.loaded(status); });
EM_JS(void, jsDownload, (const char* bytes, int length),
      { Kelvora.ranking.download(HEAPU8.slice(bytes, bytes + length)); });

constexpr int kLoaded = 0;
constexpr int kNotARankingFile = 1;
constexpr int kRefused = 2;

void showRow(int place, const std::u16string& rank, const std::u16string& score,
             const std::u16string& name) {
    jsTopTenRow(place, rank.data(), static_cast<int>(rank.size()), score.data(),
                static_cast<int>(score.size()), name.data(), static_cast<int>(name.size()));
}

}  // namespace

namespace app {

void RankingShelf::show() {
    ranking::RankingTable table;
    if (const std::optional<std::string> bytes = storage_.stored()) {
        ranking::readRecords(*bytes, codePage_, table);
    }
    for (int place = 1; place <= ranking::kTopTen; ++place) {
        showRow(place, board::textOf(place) + u" 位", board::textOf(table.RankScore[place]),
                table.RankName[place]);
    }
}

bool RankingShelf::take(const web::PageEvent& event) {
    switch (event.kind) {
        case web::PageEventKind::RankingFile:
            load(event.bytes);
            return true;
        case web::PageEventKind::SaveRanking:
            save();
            return true;
        case web::PageEventKind::StoredElsewhere:
            storedElsewhere();
            return true;
        default:
            return false;
    }
}

void RankingShelf::load(const std::string& bytes) {
    ranking::RankingTable scratch;
    if (bytes.size() > ranking::kMaxRankingFileBytes ||
        ranking::readRecords(bytes, codePage_, scratch) != ranking::kTopTen) {
        jsLoadStatus(kNotARankingFile);
        return;
    }
    if (!window_.rankingFiles().replace([&](const std::optional<std::string>&) { return bytes; })) {
        jsLoadStatus(kRefused);
        return;
    }
    ranking::LoadRanking(window_.ranking, window_.rankingFiles());
    jsLoadStatus(kLoaded);
}

void RankingShelf::storedElsewhere() {
    ranking::LoadRanking(window_.ranking, window_.rankingFiles());
    show();
}

void RankingShelf::save() {
    std::string bytes;
    if (const std::optional<std::string> stored = storage_.stored()) {
        bytes = *stored;
    } else {
        // Nothing saved yet: the empty ranking the game starts with.
        const ranking::RankingTable empty;
        for (int slot = 1; slot <= ranking::kTopTen; ++slot) {
            bytes += ranking::recordOf(empty.RankScore[slot], empty.RankName[slot], codePage_);
        }
    }
    jsDownload(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace app
