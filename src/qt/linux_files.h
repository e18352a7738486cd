// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "board/desktop_files.h"

namespace qt {

// The ranking's files on Linux: the executable's folder from Qt, the
// player's data folder from $XDG_DATA_HOME (or ~/.local/share), reading that
// never opens anything but a regular file, saves that write a new file
// beside the old one and rename it over the old one only once it is complete
// on disk, leaving nothing in sight when they are killed, and the lock file
// locked with flock (replacing_write.h).
class LinuxFiles : public board::DesktopFiles {
  public:
    // The folder of the running executable (needs the QCoreApplication) and
    // the player's data folder of the environment the program started in.
    LinuxFiles();
    // Other folders in their place, for tools and tests that must not touch
    // the player's files: no player's folder unless one is given.
    explicit LinuxFiles(std::filesystem::path programFolder,
                        std::filesystem::path playerFolder = {});

    // kelvora in $XDG_DATA_HOME when that is an absolute path, else in
    // $HOME/.local/share when that is; empty otherwise.
    static std::filesystem::path playersDataFolder();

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

}  // namespace qt
