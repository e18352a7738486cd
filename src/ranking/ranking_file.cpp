#include "ranking/ranking_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ranking {
namespace {

// QSaveFile writes a temporary file beside the target and renames it over the
// target at commit, after flushing it to disk. It refuses a target that is a
// folder or, for an ordinary user, a read-only file.
class SaveFileWrite : public RankingWrite {
  public:
    explicit SaveFileWrite(const QString& path) : file_(path) {}

    bool open() { return file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool write(QByteArrayView bytes) override {
        return file_.write(bytes.data(), bytes.size()) == bytes.size();
    }
    bool commit() override { return file_.commit(); }

  private:
    QSaveFile file_;
};

// Opens the file for reading only when it is a regular file (a link to one
// included). Anything else in its place (a FIFO, a socket, a device, a
// folder) is left alone: opening a FIFO would wait for a writer. The check
// is made again on what was opened, without waiting, in case the file was
// swapped in between.
bool openRegularFile(const QString& path, QFile& file) {
    if (!QFileInfo(path).isFile()) {
        return false;
    }
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
#endif
}

}  // namespace

FolderRankingFiles::FolderRankingFiles(QString folder) : folder_(std::move(folder)) {}

QString FolderRankingFiles::path() const {
    return QDir(folder_).filePath(QStringLiteral("RankingData.dat"));
}

void FolderRankingFiles::enterProgramFolder() {
    // On Windows this also makes the folder's drive current.
    QDir::setCurrent(folder_);
}

std::optional<QByteArray> FolderRankingFiles::read() {
    QFile file;
    if (!openRegularFile(path(), file)) {
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaxRankingFileBytes);
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

std::unique_ptr<RankingWrite> FolderRankingFiles::startWrite() {
    auto write = std::make_unique<SaveFileWrite>(path());
    if (!write->open()) {
        return nullptr;
    }
    return write;
}

}  // namespace ranking
