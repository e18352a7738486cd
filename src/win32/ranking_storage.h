// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "board/services.h"

namespace win32 {

// Where RankingData.dat lives on Windows, and how it is read and saved:
// beside kelvora.exe, or in %LOCALAPPDATA%\Kelvora when the program's folder
// takes no new files. A save writes a new file beside the old one, flushes it
// to the disk and renames it, still open, over the old one in one step, so the file is
// always either the old one or the new one, whole; the new file is hidden, and
// one left by a save that was killed goes at the next save. Whether a folder
// takes files is asked of its access list, never by making one there. While
// another program (a
// virus scanner, a backup tool) holds the file, reading and replacing it are
// tried again for up to a second.
class Win32RankingStorage : public board::RankingStorage {
  public:
    // Called after attempt `retry` (from 0) failed because another program
    // holds the file; waits a little and says whether to try once more.
    using WaitForRetry = std::function<bool(int retry)>;
    // Waits in short steps until `totalMs` have passed since the first failure.
    static WaitForRetry waitUpTo(unsigned totalMs);

    explicit Win32RankingStorage(WaitForRetry wait = waitUpTo(1000));

    std::filesystem::path programFolder() const override;
    void enterFolder(const std::filesystem::path& folder) override;
    std::filesystem::path playerFolder() const override;
    bool canCreateFilesIn(const std::filesystem::path& folder) const override;
    bool makeFolders(const std::filesystem::path& folder) override;
    std::optional<std::string> read(const std::filesystem::path& file,
                                    std::size_t maxBytes) override;
    std::unique_ptr<board::FileWrite> startWrite(const std::filesystem::path& file) override;

    // The new file a save of `file` writes before it takes the old one's
    // place: ".<file name>.<process id>.new" beside it, hidden, and open to
    // nobody else.
    static std::filesystem::path newFileFor(const std::filesystem::path& file);
    // Removes the new files of saves of `file` that were killed: those whose
    // process is gone and that nobody holds open. Every save does this first.
    // Returns how many went.
    static int removeAbandonedNewFiles(const std::filesystem::path& file);

  private:
    WaitForRetry wait_;
};

}  // namespace win32
