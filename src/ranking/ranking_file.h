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

// RankingData.dat in the program's folder.
class RankingFiles {
  public:
    RankingFiles(board::RankingStorage& storage, const board::CodePage932& codePage)
        : storage_(storage), codePage_(codePage) {}

    // Makes the program's folder the current folder, where the system allows
    // it. The file itself never depends on this: it is always opened by its
    // full path in the program's folder.
    void enterProgramFolder();
    // The file's first kMaxRankingFileBytes bytes, read and released at once;
    // nothing when it is missing, not a regular file, or cannot be read.
    std::optional<std::string> read();
    // Starts a save; null when the new file cannot be created.
    std::unique_ptr<board::FileWrite> startWrite();

    // The full path of RankingData.dat.
    std::filesystem::path path() const;
    const board::CodePage932& codePage() const { return codePage_; }

  private:
    board::RankingStorage& storage_;
    const board::CodePage932& codePage_;
};

}  // namespace ranking
