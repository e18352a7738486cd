// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web/ranking_shelf.h"

#include "board/conversions.h"
#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "ranking/ranking_record.h"
#include "web/page_bridge.h"

namespace {

// Moves the top ten between the browser's stored bytes, the page's table and ranking files the
// player loads or saves. Page events enter through take(), which hands each kind it knows to one
// private method. Showing and saving read storage_ directly, while loading writes through the
// window's ranking files and then has the window's own ranking read again.
void loaded(web::RankingLoadStatus status) {
    kelvora_ranking_loaded(static_cast<int>(status));
}

}  // namespace

namespace app {

void RankingShelf::show() {
    ranking::RankingTable table;
    // With nothing stored, the freshly built table supplies the rows. Unlike load(), this does not
    // check how many records were read.
    if (const std::optional<std::string> bytes = storage_.stored()) {
        ranking::readRecords(*bytes, codePage_, table);
    }
    for (int place = 1; place <= ranking::kTopTen; ++place) {
        kelvora_ranking_row(place, web::pageText(board::textOf(place) + u" 位"),
                            web::pageText(board::textOf(table.RankScore[place])),
                            web::pageText(table.RankName[place]));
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
    // The size is tested first, so an oversized file is never parsed. Reading into scratch keeps a
    // rejected file away from the game's ranking.
    if (bytes.size() > ranking::kMaxRankingFileBytes ||
        ranking::readRecords(bytes, codePage_, scratch) != ranking::kTopTen) {
        loaded(web::RankingLoadStatus::NotARankingFile);
        return;
    }
    // The callback ignores the old contents, so the loaded bytes replace them whole and are not
    // merged.
    if (!window_.rankingFiles().replace([&](const std::optional<std::string>&) { return bytes; })) {
        loaded(web::RankingLoadStatus::Refused);
        return;
    }
    ranking::LoadRanking(window_.ranking, window_.rankingFiles());
    loaded(web::RankingLoadStatus::Loaded);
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
    kelvora_ranking_download(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace app
