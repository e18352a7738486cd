// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <utility>

#include "support/std_desktop_files.h"
#include "win32/windows_files.h"

// On Windows the core's tests save through the game's own Windows files, in
// the folders the test chooses: what they show then holds for the Windows
// game's files as well.
namespace testing_support {
namespace {

// With the game's own waits while another process holds the file: the
// tests of many copies saving at once have their loads hold up each other's
// saves as the game's do.
win32::WindowsFiles platform(const std::filesystem::path& programFolder,
                             const std::filesystem::path& playerFolder) {
    return win32::WindowsFiles(programFolder, playerFolder);
}

}  // namespace

StdDesktopFiles::StdDesktopFiles(std::filesystem::path programFolder,
                                 std::filesystem::path playerFolder)
    : programFolder_(std::move(programFolder)), playerFolder_(std::move(playerFolder)) {}

void StdDesktopFiles::enterFolder(const std::filesystem::path& folder) {
    platform(programFolder_, playerFolder_).enterFolder(folder);
}

bool StdDesktopFiles::canCreateFilesIn(const std::filesystem::path& folder) const {
    return platform(programFolder_, playerFolder_).canCreateFilesIn(folder);
}

bool StdDesktopFiles::makeFolders(const std::filesystem::path& folder) {
    return platform(programFolder_, playerFolder_).makeFolders(folder);
}

std::optional<std::string> StdDesktopFiles::read(const std::filesystem::path& file,
                                                 std::size_t maxBytes) {
    return platform(programFolder_, playerFolder_).read(file, maxBytes);
}

std::unique_ptr<board::FileWrite> StdDesktopFiles::startWrite(const std::filesystem::path& file,
                                                              std::string* failure) {
    return platform(programFolder_, playerFolder_).startWrite(file, failure);
}

board::LockTry StdDesktopFiles::tryLock(const std::filesystem::path& lockFile) {
    return platform(programFolder_, playerFolder_).tryLock(lockFile);
}

}  // namespace testing_support
