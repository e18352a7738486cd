// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "board/services.h"

// Where RankingData.dat is read and written, and the code page its names are
// kept in. Every touch of the file goes through the platform's storage, so a
// test can stand in for any step.
namespace ranking {

// The most of the file that is read: ten records hold names of any length
// the name prompt takes with room to spare, and a stray huge file cannot
// exhaust memory. A record cut off by this limit does not read.
constexpr std::size_t kMaxRankingFileBytes = 4 * 1024 * 1024;

// RankingData.dat beside the program where the program's folder takes new
// files, and then no other path is looked at. Where it does not (a game
// installed for every user), the player's own copy of the same file, with
// the same bytes, in the player's data folder: read when it is there, else
// the file beside the program is read; saved there, the folder made as
// needed. Which one is decided afresh at every read and every save, since a
// folder's permissions can change while the game runs.
class RankingFiles {
  public:
    RankingFiles(board::RankingStorage& storage, const board::CodePage932& codePage)
        : storage_(storage), codePage_(codePage) {}

    // Makes the program's folder the current folder, where the system allows
    // it. The file itself never depends on this: it is always opened by its
    // full path.
    void enterProgramFolder();
    // The file's first kMaxRankingFileBytes bytes, read and released at once;
    // nothing when it is missing, not a regular file, or cannot be read.
    std::optional<std::string> read();
    // Starts a save; null when the new file cannot be created: beside the
    // program a read-only file fails here, and so does a player's copy whose
    // folder cannot be made or written.
    std::unique_ptr<board::FileWrite> startWrite();

    // The full path of RankingData.dat beside the program.
    std::filesystem::path path() const;
    // The full path of the player's copy; empty when the player has no data folder.
    std::filesystem::path playerCopyPath() const;
    // The file a save would write now.
    std::filesystem::path savePath() const;
    const board::CodePage932& codePage() const { return codePage_; }

  private:
    bool programFolderTakesFiles() const;

    board::RankingStorage& storage_;
    const board::CodePage932& codePage_;
};

}  // namespace ranking
