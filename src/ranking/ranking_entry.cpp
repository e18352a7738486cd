#include "ranking/ranking.h"

namespace ranking {

void EnterRanking(RankingTable&, std::int16_t, board::Dialogs&, const QString&) {}

}  // namespace ranking
