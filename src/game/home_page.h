// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace game {

// What the "HP" button opens: the address built in with the
// KELVORA_HOME_PAGE setting, or else the home page shipped with the game,
// home/index.html beside the executable, by its absolute path as the system
// writes it. A path, not a file address: each front end hands the shell the
// file in the form it reads back exactly, whatever the folders are called
// (Windows' shell reads the escapes of a file address in the system's code
// page, so a file address of a Japanese folder would name another file).
std::u16string homePageAddress(const std::filesystem::path& programFolder);

}  // namespace game
