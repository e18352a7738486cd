#include "ranking/ranking_file.h"

#include "ranking/ranking.h"

namespace ranking {

void Load(RankingTable& table, RankingFiles& files) {
    LoadRanking(table, files);
}

void LoadRanking(RankingTable&, RankingFiles&) {}

void SaveRanking(const RankingTable&, RankingFiles&, board::Dialogs&, const QString&) {}

}  // namespace ranking
