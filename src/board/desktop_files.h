// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A desktop's file system as the ranking uses it: the folders where
// RankingData.dat may live, reading a regular file, replacing a file only
// with a whole new one, and a lock file that every copy of the game takes
// before it replaces the ranking. Linux and Windows each supply these; the
// choice of which file to use is the ranking's own (ranking/ranking_file.h).
namespace board {

// One save in progress: a new file beside the old one, which it replaces only
// at commit(). Destroying an uncommitted write removes the new file and leaves
// the old one whole.
class FileWrite {
  public:
    virtual ~FileWrite() = default;
    // Appends bytes to the new file; false when they could not all be written.
    virtual bool write(std::string_view bytes) = 0;
    // Flushes the new file to disk and swaps it in; false when it could not.
    virtual bool commit() = 0;
    // Why the last step failed, in the system's words; empty when none did.
    virtual std::string failure() const { return {}; }
};

// A lock held on a lock file: let go when destroyed, and by the system when
// its process ends, however it ends.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

// What came of one try to take a lock.
struct LockTry {
    std::unique_ptr<FileLock> lock;  // held, or null
    bool busy = false;               // null because another holds it (worth trying again)
    std::string failure;             // else why it could not be taken, in the system's words
};

class DesktopFiles {
  public:
    virtual ~DesktopFiles() = default;
    // The folder that holds the program's executable.
    virtual std::filesystem::path programFolder() const = 0;
    // Makes a folder the current one (on Windows its drive too), where the
    // system allows it; a failure changes nothing and is not reported.
    virtual void enterFolder(const std::filesystem::path& folder) = 0;
    // The player's own data folder for the game: $XDG_DATA_HOME/kelvora
    // (~/.local/share/kelvora without it) on Linux, %LOCALAPPDATA%\Kelvora on
    // Windows. Absolute, or empty when the player has none; asking for it
    // never creates it.
    virtual std::filesystem::path playerFolder() const = 0;
    // Whether this process may create a new file in the folder right now:
    // false when it is missing, is not a folder, is closed to this user or
    // lies on a read-only medium. Looking leaves no file behind and changes
    // none.
    virtual bool canCreateFilesIn(const std::filesystem::path& folder) const = 0;
    // Creates the folder and any missing parents, each new one open to its
    // owner alone where the system has such permissions; true when the
    // folder exists afterwards.
    virtual bool makeFolders(const std::filesystem::path& folder) = 0;
    // The first maxBytes bytes of a regular file, read and released at once;
    // nothing when it is missing, is not a regular file (a FIFO, socket,
    // device or folder: this never blocks) or cannot be read.
    virtual std::optional<std::string> read(const std::filesystem::path& file,
                                            std::size_t maxBytes) = 0;
    // Starts replacing a file; null when the new file cannot be created, with
    // the system's reason in `failure` when one is given.
    virtual std::unique_ptr<FileWrite> startWrite(const std::filesystem::path& file,
                                                  std::string* failure = nullptr) = 0;
    // Tries once, without waiting, to take the exclusive lock on a lock file,
    // making the file when it is missing (open to every user who may write
    // in its folder, so that all of them can lock it). Only a regular file is
    // ever taken for one.
    virtual LockTry tryLock(const std::filesystem::path& lockFile) = 0;
};

}  // namespace board
