// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/replacing_write.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace qt {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 16;

// Closes a file descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = -1;
    }

  private:
    int fd_;
};

// The system's words for an error number.
std::string reason(int error) {
    return std::generic_category().message(error);
}

fs::path folderOf(const fs::path& target) {
    const fs::path folder = target.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// A hidden name beside the target that no other save picks.
fs::path newFileName(const fs::path& target) {
    std::random_device random;
    char part[20];
    std::snprintf(part, sizeof part, "%08x%08x", random(), random());
    return folderOf(target) / ("." + target.filename().string() + "." + part + ".new");
}

// Waits for the exclusive lock; a save that is removing leftovers holds it
// only for as long as that takes.
bool lockExclusively(int fd) {
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// The folder's new entries on disk, so that a power cut after the save
// finds the new file in place.
void syncFolder(const fs::path& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

class ReplacingWrite : public board::FileWrite {
  public:
    // `named` is the new file's hidden name, empty while it has none.
    ReplacingWrite(fs::path target, Descriptor out, fs::path named)
        : target_(std::move(target)), out_(std::move(out)), named_(std::move(named)) {}
    ReplacingWrite(const ReplacingWrite&) = delete;
    ReplacingWrite& operator=(const ReplacingWrite&) = delete;

    ~ReplacingWrite() override {
        // Removed while still locked, so no other save ever sees it unlocked.
        if (!committed_ && !named_.empty()) {
            ::unlink(named_.c_str());
        }
    }

    bool write(std::string_view bytes) override {
        while (!bytes.empty() && out_.get() >= 0) {
            const ssize_t written = ::write(out_.get(), bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                failure_ = written < 0 ? reason(errno) : "nothing was written";
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return bytes.empty();
    }

    bool commit() override {
        if (out_.get() < 0 || ::fsync(out_.get()) != 0) {
            failure_ = reason(errno);
            return false;
        }
        if (named_.empty() && !giveName()) {
            failure_ = reason(errno);
            return false;
        }
        if (::rename(named_.c_str(), target_.c_str()) != 0) {
            failure_ = reason(errno);
            return false;
        }
        committed_ = true;
        syncFolder(folderOf(target_));
        out_.reset();  // lets go of the lock
        return true;
    }

    std::string failure() const override { return failure_; }

  private:
    // Links the nameless file under a hidden name, still locked.
    bool giveName() {
        const std::string self = "/proc/self/fd/" + std::to_string(out_.get());
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const fs::path candidate = newFileName(target_);
            int linked =
                ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno == ENOENT) {
                // No /proc: the file by its descriptor, where the system allows it.
                linked = ::linkat(out_.get(), "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH);
            }
            if (linked == 0) {
                named_ = candidate;
                return true;
            }
            if (errno != EEXIST) {
                return false;
            }
        }
        return false;
    }

    fs::path target_;
    Descriptor out_;
    fs::path named_;
    bool committed_ = false;
    std::string failure_;
};

// A new file without a name in the target's folder, locked; invalid where
// the file system makes none (or the folder takes no files).
Descriptor namelessFile(const fs::path& target) {
    Descriptor fd(::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() >= 0 && !lockExclusively(fd.get())) {
        fd.reset();
    }
    return fd;
}

// The file system makes no nameless files (or the kernel does not know them).
bool noNamelessFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

bool isNewFileName(const std::string& name, const std::string& fileName) {
    const std::string prefix = "." + fileName + ".";
    const std::string_view suffix = ".new";
    return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) &&
           name.ends_with(suffix);
}

int removeAbandonedNewFiles(const fs::path& target) {
    DIR* folder = ::opendir(folderOf(target).c_str());
    if (folder == nullptr) {
        return 0;
    }
    const int at = ::dirfd(folder);
    const std::string fileName = target.filename().string();
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!isNewFileName(entry->d_name, fileName)) {
            continue;
        }
        const Descriptor fd(
            ::openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {
            continue;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;  // its writer is still at it
        }
        // Only the very file locked, not one that took its name meanwhile.
        struct stat named {};
        if (::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
            ::unlinkat(at, entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(folder);
    return removed;
}

std::unique_ptr<board::FileWrite> startReplacing(const fs::path& target, NewFile start,
                                                 std::string* failure) {
    const auto fail = [failure](std::string why) -> std::unique_ptr<board::FileWrite> {
        if (failure != nullptr) {
            *failure = std::move(why);
        }
        return nullptr;
    };
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) {
        return fail("it is a folder");
    }
    if (replacing && ::access(target.c_str(), W_OK) != 0) {
        return fail(reason(errno));
    }
    removeAbandonedNewFiles(target);
    // A new file gets 0666 less the umask, as any new file does; a
    // replacement the old file's permissions.
    const auto keepPermissions = [&](int fd) {
        return !replacing || ::fchmod(fd, old.st_mode & 07777) == 0;
    };
    if (start == NewFile::NamelessWherePossible) {
        if (Descriptor nameless = namelessFile(target); nameless.get() >= 0) {
            if (!keepPermissions(nameless.get())) {
                return fail(reason(errno));
            }
            return std::make_unique<ReplacingWrite>(target, std::move(nameless), fs::path());
        } else if (!noNamelessFiles(errno)) {
            return fail(reason(errno));
        }
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const fs::path candidate = newFileName(target);
        Descriptor fd(
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return fail(reason(errno));
        }
        struct stat made {};
        if (!lockExclusively(fd.get()) || ::fstat(fd.get(), &made) != 0) {
            const int error = errno;
            ::unlink(candidate.c_str());
            return fail(reason(error));
        }
        if (made.st_nlink == 0) {
            continue;  // another save took it for a leftover before the lock: a new name
        }
        if (!keepPermissions(fd.get())) {
            const int error = errno;
            ::unlink(candidate.c_str());
            return fail(reason(error));
        }
        return std::make_unique<ReplacingWrite>(target, std::move(fd), candidate);
    }
    return fail("no free name for the new file");
}

namespace {

// Holds the lock for as long as it lives; closing the descriptor lets go.
class HeldLock : public board::FileLock {
  public:
    explicit HeldLock(Descriptor fd) : fd_(std::move(fd)) {}

  private:
    Descriptor fd_;
};

}  // namespace

board::LockTry tryLockFile(const fs::path& lockFile) {
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    Descriptor fd(::open(lockFile.c_str(), O_RDWR | kFlags, 0666));
    if (fd.get() < 0 && errno == EACCES) {
        fd = Descriptor(::open(lockFile.c_str(), O_RDONLY | kFlags, 0666));
    }
    struct stat opened {};
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0) {
        return {nullptr, false, reason(errno)};
    }
    if (!S_ISREG(opened.st_mode)) {
        return {nullptr, false, "it is not a regular file"};
    }
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return {nullptr, true, {}};
        }
        if (errno != EINTR) {
            return {nullptr, false, reason(errno)};
        }
    }
    return {std::make_unique<HeldLock>(std::move(fd)), false, {}};
}

}  // namespace qt
