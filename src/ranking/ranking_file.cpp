#include "ranking/ranking_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <utility>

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
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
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
