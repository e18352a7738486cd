// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

namespace game {

// The address the "HP" button opens: the one built in with the
// KELVORA_HOME_PAGE setting, or else the home page shipped with the game,
// home/index.html beside the executable, as a file address.
std::u16string homePageAddress(const std::filesystem::path& programFolder);

// The file address of a local file: "file://", then its absolute path with
// forward slashes, every byte of it but letters, digits, "-._~/:" percent-encoded
// as UTF-8, so that any program that opens addresses reads it back exactly.
std::u16string fileAddress(const std::filesystem::path& file);

}  // namespace game
