#include "ranking/ranking_file.h"

namespace ranking {

std::filesystem::path RankingFiles::path() const {
    return storage_.programFolder() / "RankingData.dat";
}

void RankingFiles::enterProgramFolder() {
    storage_.enterFolder(storage_.programFolder());
}

std::optional<std::string> RankingFiles::read() {
    return storage_.read(path(), kMaxRankingFileBytes);
}

std::unique_ptr<board::FileWrite> RankingFiles::startWrite() {
    return storage_.startWrite(path());
}

}  // namespace ranking
