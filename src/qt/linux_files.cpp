// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/linux_files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "qt/replacing_write.h"

namespace qt {
namespace {

// Paths in the file system's own encoding, as Qt converts them.
QString qtPath(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

std::filesystem::path stdPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Closes a file descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

LinuxFiles::LinuxFiles()
    : LinuxFiles(stdPath(QCoreApplication::applicationDirPath()), playersDataFolder()) {}

LinuxFiles::LinuxFiles(std::filesystem::path programFolder, std::filesystem::path playerFolder)
    : programFolder_(std::move(programFolder)), playerFolder_(std::move(playerFolder)) {}

std::filesystem::path LinuxFiles::playersDataFolder() {
    // The variables' bytes as they are, for paths in any encoding. A relative
    // value means nothing here, and so counts as unset.
    const std::filesystem::path dataHome(qgetenv("XDG_DATA_HOME").toStdString());
    if (dataHome.is_absolute()) {
        return dataHome / "kelvora";
    }
    const std::filesystem::path home(qgetenv("HOME").toStdString());
    if (home.is_absolute()) {
        return home / ".local" / "share" / "kelvora";
    }
    return {};
}

void LinuxFiles::enterFolder(const std::filesystem::path& folder) {
    QDir::setCurrent(qtPath(folder));
}

bool LinuxFiles::canCreateFilesIn(const std::filesystem::path& folder) const {
    // Asks the system, which knows the permissions, the access lists and
    // read-only media, without trying a file.
    return QFileInfo(qtPath(folder)).isDir() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool LinuxFiles::makeFolders(const std::filesystem::path& folder) {
    // Each missing folder from the top down, open to its owner alone, as a
    // player's data folder should be; one made meanwhile by someone else is
    // as good.
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return QFileInfo(qtPath(folder)).isDir();
}

std::optional<std::string> LinuxFiles::read(const std::filesystem::path& file,
                                            std::size_t maxBytes) {
    // Opening a FIFO for reading would wait for a writer: only a regular file
    // is opened, and without waiting, in case something else took its place
    // since it was looked at.
    if (!QFileInfo(qtPath(file)).isFile()) {
        return std::nullopt;
    }
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    QFile in;
    if (!in.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        return std::nullopt;
    }
    const QByteArray bytes = in.read(static_cast<qint64>(maxBytes));
    if (in.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

std::unique_ptr<board::FileWrite> LinuxFiles::startWrite(const std::filesystem::path& file,
                                                         std::string* failure) {
    return startReplacing(file, NewFile::NamelessWherePossible, failure);
}

board::LockTry LinuxFiles::tryLock(const std::filesystem::path& lockFile) {
    return tryLockFile(lockFile);
}

}  // namespace qt
