// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <utility>

#include "win32/ranking_storage.h"

namespace window_test {

// The real Windows storage with the program's and the player's folders of the
// test's own: the player's stands in for %LOCALAPPDATA%\Kelvora, so that tests
// running at the same time never share it. By default it is a folder
// "player" inside the program's.
class FolderStorage : public win32::Win32RankingStorage {
  public:
    explicit FolderStorage(std::filesystem::path program)
        : FolderStorage(program, program / L"player") {}
    FolderStorage(std::filesystem::path program, std::filesystem::path player)
        : program_(std::move(program)), player_(std::move(player)) {}
    std::filesystem::path programFolder() const override { return program_; }
    std::filesystem::path playerFolder() const override { return player_; }

  private:
    std::filesystem::path program_;
    std::filesystem::path player_;
};

}  // namespace window_test
