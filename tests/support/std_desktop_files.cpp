// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/std_desktop_files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "qt/replacing_write.h"

namespace testing_support {
namespace {

// Closes a file descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = fd;
    }
    // Closes it and tells whether the close went well.
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return fd >= 0 && ::close(fd) == 0;
    }

  private:
    int fd_;
};

}  // namespace

StdDesktopFiles::StdDesktopFiles(std::filesystem::path programFolder,
                                 std::filesystem::path playerFolder)
    : programFolder_(std::move(programFolder)), playerFolder_(std::move(playerFolder)) {}

void StdDesktopFiles::enterFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::current_path(folder, error);
}

bool StdDesktopFiles::canCreateFilesIn(const std::filesystem::path& folder) const {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool StdDesktopFiles::makeFolders(const std::filesystem::path& folder) {
    // Each missing folder from the top down, open to its owner alone, as a
    // player's data folder should be; one made meanwhile by someone else is
    // as good. A folder that is there may answer another error than EEXIST
    // (emscripten's file system gives ENOENT for "/").
    std::error_code error;
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST &&
            !std::filesystem::is_directory(made, error)) {
            return false;
        }
    }
    return std::filesystem::is_directory(folder, error);
}

std::optional<std::string> StdDesktopFiles::read(const std::filesystem::path& file,
                                                 std::size_t maxBytes) {
    // Opening a FIFO for reading would wait for a writer: only a regular file
    // is opened, and without waiting, in case something else took its place
    // since it was looked at.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    const Descriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (in.get() < 0 || ::fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const std::size_t wanted = std::min(sizeof buffer, maxBytes - bytes.size());
        const ssize_t got = ::read(in.get(), buffer, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::unique_ptr<board::FileWrite> StdDesktopFiles::startWrite(const std::filesystem::path& file,
                                                              std::string* failure) {
    return qt::startReplacing(file, qt::NewFile::NamelessWherePossible, failure);
}

board::LockTry StdDesktopFiles::tryLock(const std::filesystem::path& lockFile) {
    return qt::tryLockFile(lockFile);
}

}  // namespace testing_support
