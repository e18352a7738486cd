// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "board/desktop_files.h"

namespace win32 {

// The ranking's files on Windows: kelvora.exe's folder, the player's
// %LOCALAPPDATA%\Kelvora, and saves that write a new file beside the old
// one, flush it to the disk and rename it, still open, over the old one in
// one step, so the file is always either the old one or the new one, whole;
// the new file is hidden, and one left by a save that was killed goes at the
// next save. Whether a folder takes files is asked of its access list, never
// by making one there. While another program (a virus scanner, a backup
// tool) holds the file, reading and replacing it are tried again for up to a
// second. The lock file is locked with LockFileEx, which works on network
// shares too and which the system lets go when its process ends.
class WindowsFiles : public board::DesktopFiles {
  public:
    // Called after attempt `retry` (from 0) failed because another program
    // holds the file; waits a little and says whether to try once more.
    using WaitForRetry = std::function<bool(int retry)>;
    // Waits in short steps until `totalMs` have passed since the first failure.
    static WaitForRetry waitUpTo(unsigned totalMs);

    // The folder of the running program and the player's own folder.
    explicit WindowsFiles(WaitForRetry wait = waitUpTo(1000));
    // Other folders in their place, for tools and tests that must not touch
    // the player's files.
    WindowsFiles(std::filesystem::path programFolder, std::filesystem::path playerFolder,
                 WaitForRetry wait = waitUpTo(1000));

    // Kelvora in the player's local application data; empty when there is none.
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
    // LockFileEx on the first byte of the lock file, which is made hidden
    // when missing and opened shared, so that every copy can open it at
    // once and the lock alone decides. Busy while another handle holds the
    // lock, or while another program holds the file open unshared.
    board::LockTry tryLock(const std::filesystem::path& lockFile) override;

    // The new file a save of `file` writes before it takes the old one's
    // place: ".<file name>.<process id>.new" beside it, hidden, and open to
    // nobody else.
    static std::filesystem::path newFileFor(const std::filesystem::path& file);
    // Removes the new files of saves of `file` that were killed: those whose
    // process is gone and that nobody holds open. Every save does this first.
    // Returns how many went.
    static int removeAbandonedNewFiles(const std::filesystem::path& file);

  private:
    std::filesystem::path programFolder_;
    std::filesystem::path playerFolder_;
    WaitForRetry wait_;
};

// The system's words for an error code (FormatMessageW), in UTF-8, with the
// code itself: "Access is denied. (error 5)".
std::string systemMessage(DWORD error);

}  // namespace win32
