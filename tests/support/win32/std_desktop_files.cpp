// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <utility>

#include "support/std_desktop_files.h"
#include "win32/ranking_storage.h"

// On Windows the core's tests save through the game's own Windows storage,
// in the folders the test chooses: what they show then holds for the
// Windows game's files as well.
namespace testing_support {
namespace {

// The real storage's waits, brief, since a test's file is held by nobody.
win32::Win32RankingStorage platform() {
    return win32::Win32RankingStorage(win32::Win32RankingStorage::waitUpTo(200));
}

}  // namespace

StdDesktopFiles::StdDesktopFiles(std::filesystem::path programFolder,
                                     std::filesystem::path playerFolder)
    : programFolder_(std::move(programFolder)), playerFolder_(std::move(playerFolder)) {}

void StdDesktopFiles::enterFolder(const std::filesystem::path& folder) {
    platform().enterFolder(folder);
}

bool StdDesktopFiles::canCreateFilesIn(const std::filesystem::path& folder) const {
    return platform().canCreateFilesIn(folder);
}

bool StdDesktopFiles::makeFolders(const std::filesystem::path& folder) {
    return platform().makeFolders(folder);
}

std::optional<std::string> StdDesktopFiles::read(const std::filesystem::path& file,
                                                   std::size_t maxBytes) {
    return platform().read(file, maxBytes);
}

std::unique_ptr<board::FileWrite> StdDesktopFiles::startWrite(const std::filesystem::path& file) {
    return platform().startWrite(file);
}

}  // namespace testing_support
