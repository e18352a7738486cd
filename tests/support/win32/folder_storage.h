// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <utility>

#include "ranking/ranking_file.h"
#include "win32/event_wait.h"
#include "win32/windows_files.h"

namespace window_test {

// The real Windows files with the program's and the player's folders of the
// test's own: the player's stands in for %LOCALAPPDATA%\Kelvora, so that tests
// running at the same time never share it. By default it is a folder
// "player" inside the program's.
class FolderFiles : public win32::WindowsFiles {
  public:
    explicit FolderFiles(const std::filesystem::path& program)
        : FolderFiles(program, program / L"player") {}
    FolderFiles(std::filesystem::path program, std::filesystem::path player)
        : WindowsFiles(std::move(program), std::move(player)) {}
};

// The ranking as the Windows game keeps it, over those files, waiting for
// another copy's lock with the window's messages running.
struct FolderStorage {
    explicit FolderStorage(const std::filesystem::path& program) : files(program) {}
    FolderStorage(std::filesystem::path program, std::filesystem::path player)
        : files(std::move(program), std::move(player)) {}

    FolderFiles files;
    win32::Win32Waiting waiting;
    ranking::DesktopRanking storage{files, waiting};
};

}  // namespace window_test
