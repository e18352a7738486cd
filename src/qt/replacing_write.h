// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "board/desktop_files.h"

// Saving a file on Linux so that it is always either the old file or the new
// one, whole, and so that a save killed half-way leaves nothing in sight.
//
// The new file is made without a name (O_TMPFILE) where the file system
// allows it, and gets one only once it is complete on disk: a hidden name,
// ".RankingData.dat.<random>.new", which is renamed over the old file at
// once. Where the file system makes no nameless files, it is made under that
// hidden name from the start. Either way its writer holds an exclusive lock
// (flock) on it as long as it lives, which the system lets go when the
// process ends, however it ends. So a hidden new file nobody holds a lock on
// is a leftover of a save that was killed, and every save first removes such
// leftovers of its own file; a file another running game is writing is
// locked, and left alone.
namespace qt {

// How the new file starts: without a name where the file system allows it,
// or under its hidden name at once (what happens where it does not).
enum class NewFile { NamelessWherePossible, NamedAtOnce };

// Starts replacing `target`. Null when the target is a folder, a read-only
// file (to an ordinary user: as QSaveFile, which root may overwrite) or the
// new file cannot be made. The new file gets the old one's permissions.
// The system's reason for a null result goes to `failure` when one is given.
std::unique_ptr<board::FileWrite> startReplacing(const std::filesystem::path& target,
                                                 NewFile start = NewFile::NamelessWherePossible,
                                                 std::string* failure = nullptr);

// One try, without waiting, at the exclusive lock (flock) on a lock file,
// made when missing with 0666 less the umask. Only a regular file is opened,
// never through a link, and never waiting on a FIFO. Open for writing where
// the file allows it, else for reading, which flock takes as well.
board::LockTry tryLockFile(const std::filesystem::path& lockFile);

// Removes the hidden new files of `target` whose writers are gone; returns
// how many. A new file still locked by its writer is never touched.
int removeAbandonedNewFiles(const std::filesystem::path& target);

// Whether `name` is the name of one of the hidden new files of a save of a
// file named `fileName`.
bool isNewFileName(const std::string& name, const std::string& fileName);

}  // namespace qt
