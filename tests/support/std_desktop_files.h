// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <sstream>
#include <utility>

#include "board/desktop_files.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"

namespace testing_support {

// The ranking's files in real folders, for the core's tests: reading opens
// only regular files and never waits; a save writes a new file beside the old
// one, flushes it to disk and renames it over the old one only at commit, and
// the lock file is locked, as the front ends' storage does. With the C++ library and POSIX alone,
// saving as the Linux game saves (qt/replacing_write.h); on Windows, the Windows game's own storage
// in the folders given here.
class StdDesktopFiles : public board::DesktopFiles {
  public:
    explicit StdDesktopFiles(std::filesystem::path programFolder,
                             std::filesystem::path playerFolder = {});

    std::filesystem::path programFolder() const override { return programFolder_; }
    void enterFolder(const std::filesystem::path& folder) override;
    std::filesystem::path playerFolder() const override { return playerFolder_; }
    bool canCreateFilesIn(const std::filesystem::path& folder) const override;
    bool makeFolders(const std::filesystem::path& folder) override;
    std::optional<std::string> read(const std::filesystem::path& file,
                                    std::size_t maxBytes) override;
    std::unique_ptr<board::FileWrite> startWrite(const std::filesystem::path& file,
                                                 std::string* failure = nullptr) override;
    board::LockTry tryLock(const std::filesystem::path& lockFile) override;

  private:
    std::filesystem::path programFolder_;
    std::filesystem::path playerFolder_;
};

// The ranking's storage as the desktop games make it, over these files, with
// a lock wait in virtual time and the log kept for the test to read.
struct StdRanking {
    explicit StdRanking(std::filesystem::path programFolder,
                        std::filesystem::path playerFolder = {})
        : files(std::move(programFolder), std::move(playerFolder)) {}

    StdDesktopFiles files;
    FakeWaiting waiting;
    std::ostringstream log;
    ranking::DesktopRanking storage{files, waiting, log};
};

}  // namespace testing_support
