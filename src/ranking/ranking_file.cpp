// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_file.h"

#include <string_view>

namespace ranking {
namespace {

// A path for the log, in UTF-8 whatever the system's code page.
std::string shown(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::filesystem::path DesktopRanking::path() const {
    return files_.programFolder() / kRankingFileName;
}

std::filesystem::path DesktopRanking::playerCopyPath() const {
    const std::filesystem::path folder = files_.playerFolder();
    if (folder.empty()) {
        return {};
    }
    return folder / kRankingFileName;
}

std::filesystem::path DesktopRanking::lockPathFor(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".lock");
}

bool DesktopRanking::programFolderTakesFiles() const {
    return files_.canCreateFilesIn(files_.programFolder());
}

void DesktopRanking::enterProgramFolder() {
    files_.enterFolder(files_.programFolder());
}

std::filesystem::path DesktopRanking::savePath() const {
    return programFolderTakesFiles() ? path() : playerCopyPath();
}

std::optional<std::string> DesktopRanking::read(std::size_t maxBytes) {
    if (!programFolderTakesFiles()) {
        // A copy that is missing or cannot be read leaves the file beside
        // the program as the best the player has.
        const std::filesystem::path copy = playerCopyPath();
        if (!copy.empty()) {
            if (std::optional<std::string> bytes = files_.read(copy, maxBytes)) {
                return bytes;
            }
        }
    }
    return files_.read(path(), maxBytes);
}

bool DesktopRanking::replace(std::size_t maxBytes, const Placing& place) {
    const std::filesystem::path file = savePath();
    if (file.empty()) {
        log_ << "kelvora: cannot save the ranking: the program's folder "
             << shown(path().parent_path())
             << " takes no new files and the player has no data folder\n";
        return false;
    }
    if (file != path() && !files_.makeFolders(file.parent_path())) {
        log_ << "kelvora: cannot save the ranking: cannot make the folder "
             << shown(file.parent_path()) << "\n";
        return false;
    }
    const std::unique_ptr<board::FileLock> lock = takeLock(lockPathFor(file));
    return write(file, place(read(maxBytes)));
}

std::unique_ptr<board::FileLock> DesktopRanking::takeLock(const std::filesystem::path& lockFile) {
    // Tries count too: on a slow share one can take as long as a wait.
    const double start = waiting_.nowMs();
    for (;;) {
        board::LockTry attempt = files_.tryLock(lockFile);
        if (attempt.lock) {
            return std::move(attempt.lock);
        }
        if (!attempt.busy) {
            log_ << "kelvora: cannot lock " << shown(lockFile) << ": " << attempt.failure
                 << "; saving the ranking without the lock\n";
            return nullptr;
        }
        const double waited = waiting_.nowMs() - start;
        if (waited >= kLockWaitMs) {
            log_ << "kelvora: " << shown(lockFile)
                 << " is still locked by another copy of the game after " << waited / 1000
                 << " s; saving the ranking without the lock\n";
            return nullptr;
        }
        waiting_.letEventsRun(kLockRetryMs);
    }
}

// Any early return drops the write uncommitted, so the old file stays as it
// was, and releases it at once.
bool DesktopRanking::write(const std::filesystem::path& file, const std::string& bytes) {
    std::string failure;
    const std::unique_ptr<board::FileWrite> out = files_.startWrite(file, &failure);
    const bool saved = out && out->write(bytes) && out->commit();
    if (!saved) {
        if (out) {
            failure = out->failure();
        }
        log_ << "kelvora: cannot save the ranking to " << shown(file) << ": "
             << (failure.empty() ? std::string("the system gave no reason") : failure) << "\n";
    }
    return saved;
}

}  // namespace ranking
