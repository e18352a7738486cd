#pragma once

#include <QString>

namespace ranking {

// Where RankingData.dat is read and written.
class RankingFiles {
  public:
    virtual ~RankingFiles() = default;
};

// RankingData.dat in the given folder (the program's own folder in the game).
class FolderRankingFiles : public RankingFiles {
  public:
    explicit FolderRankingFiles(QString folder) : folder_(std::move(folder)) {}

  private:
    QString folder_;
};

}  // namespace ranking
