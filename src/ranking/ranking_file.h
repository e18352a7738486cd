// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "board/code_page_932.h"
#include "board/desktop_files.h"
#include "board/services.h"

// Where RankingData.dat is read and written, and the code page its names are
// kept in. Every touch of the file goes through the platform's storage, so a
// test can stand in for any step.
namespace ranking {

// The most of the file that is read: ten records hold names of any length
// the name prompt takes with room to spare, and a stray huge file cannot
// exhaust memory. A record cut off by this limit does not read.
constexpr std::size_t kMaxRankingFileBytes = 4 * 1024 * 1024;

// The file's name on a desktop; in the browser, the key of its bytes in the
// page's local storage and the name a saved copy downloads as.
inline constexpr std::string_view kRankingFileName = "RankingData.dat";

// RankingData.dat on a desktop, the same for Linux and Windows. Beside the
// program where the program's folder takes new files, and then no other path
// is looked at. Where it does not (a game installed for every user), the
// player's own copy of the same file, with the same bytes, in the player's
// data folder: read when it is there, else the file beside the program is
// read; saved there, the folder made as needed. Which one is decided afresh
// at every read and every save, since a folder's permissions can change
// while the game runs.
//
// Several copies of the game may share the file (a class running the program
// from one shared folder). A save holds the lock file beside the file it
// writes, ".RankingData.dat.lock", while it reads the file again and replaces
// it, so that no copy's save erases another's. The lock dies with its
// holder. While another copy holds it, the save tries again with the
// window's events running between tries, for a few seconds at most; then it
// saves without the lock and says so in the log.
class DesktopRanking : public board::RankingStorage {
  public:
    // How long a save waits for another copy's lock before it saves without it.
    static constexpr double kLockWaitMs = 3000;
    // How long the window's events run between two tries for the lock.
    static constexpr double kLockRetryMs = 1;

    DesktopRanking(board::DesktopFiles& files, board::Waiting& waiting,
                   std::ostream& log = std::cerr)
        : files_(files), waiting_(waiting), log_(log) {}

    // Makes the program's folder the current folder, where the system allows
    // it. The file itself never depends on this: it is always opened by its
    // full path.
    void enterProgramFolder() override;
    std::optional<std::string> read(std::size_t maxBytes) override;
    // Fails, saying why in the log, when the new file cannot be made or
    // written: beside the program a read-only file fails here, and so does
    // a player's copy whose folder cannot be made or written.
    bool replace(std::size_t maxBytes, const Placing& place) override;

    // The full path of RankingData.dat beside the program.
    std::filesystem::path path() const;
    // The full path of the player's copy; empty when the player has no data folder.
    std::filesystem::path playerCopyPath() const;
    // The file a save would write now.
    std::filesystem::path savePath() const;
    // The lock file of saves of `file`, beside it.
    static std::filesystem::path lockPathFor(const std::filesystem::path& file);

  private:
    bool programFolderTakesFiles() const;
    std::unique_ptr<board::FileLock> takeLock(const std::filesystem::path& lockFile);
    bool write(const std::filesystem::path& file, const std::string& bytes);

    board::DesktopFiles& files_;
    board::Waiting& waiting_;
    std::ostream& log_;
};

// The ranking's storage with the code page its names are kept in: what
// LoadRanking and SaveRanking work on.
class RankingFiles {
  public:
    RankingFiles(board::RankingStorage& storage, const board::CodePage932& codePage)
        : storage_(storage), codePage_(codePage) {}

    void enterProgramFolder() { storage_.enterProgramFolder(); }
    // The file's first kMaxRankingFileBytes bytes; nothing when there is none.
    std::optional<std::string> read() { return storage_.read(kMaxRankingFileBytes); }
    // Replaces the file whole under the ranking's lock (RankingStorage::replace).
    bool replace(const board::RankingStorage::Placing& place) {
        return storage_.replace(kMaxRankingFileBytes, place);
    }

    board::RankingStorage& storage() { return storage_; }
    const board::CodePage932& codePage() const { return codePage_; }

  private:
    board::RankingStorage& storage_;
    const board::CodePage932& codePage_;
};

}  // namespace ranking
