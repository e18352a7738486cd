// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_file.h"

namespace ranking {
namespace {

const char* const kFileName = "RankingData.dat";

}  // namespace

std::filesystem::path RankingFiles::path() const {
    return storage_.programFolder() / kFileName;
}

std::filesystem::path RankingFiles::playerCopyPath() const {
    const std::filesystem::path folder = storage_.playerFolder();
    // Appending the file name to an empty folder would give a bare relative path, resolved against
    // the current folder; the empty path tells callers there is no copy.
    if (folder.empty()) {
        return {};
    }
    return folder / kFileName;
}

bool RankingFiles::programFolderTakesFiles() const {
    return storage_.canCreateFilesIn(storage_.programFolder());
}

void RankingFiles::enterProgramFolder() {
    storage_.enterFolder(storage_.programFolder());
}

// Only works out the path: the folder of a player's copy is made in startWrite(), so it may not
// exist yet.
std::filesystem::path RankingFiles::savePath() const {
    return programFolderTakesFiles() ? path() : playerCopyPath();
}

std::optional<std::string> RankingFiles::read() {
    if (!programFolderTakesFiles()) {
        // A copy that is missing or cannot be read leaves the file beside
        // the program as the best the player has.
        const std::filesystem::path copy = playerCopyPath();
        if (!copy.empty()) {
            if (std::optional<std::string> bytes = storage_.read(copy, kMaxRankingFileBytes)) {
                return bytes;
            }
        }
    }
    // Reached when the program's folder takes files, when the player has no data folder, and when
    // the copy did not read.
    return storage_.read(path(), kMaxRankingFileBytes);
}

std::unique_ptr<board::FileWrite> RankingFiles::startWrite() {
    if (programFolderTakesFiles()) {
        return storage_.startWrite(path());
    }
    const std::filesystem::path copy = playerCopyPath();
    // The folder has to exist before a file can be started in it; a failure here ends the save
    // with null.
    if (copy.empty() || !storage_.makeFolders(copy.parent_path())) {
        return nullptr;
    }
    return storage_.startWrite(copy);
}

}  // namespace ranking
