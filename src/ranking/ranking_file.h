#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>

// Where RankingData.dat is read and written. This is the one place the
// ranking touches the file system, so a test can stand in for any step.
namespace ranking {

// The most of the file that is read: ten records hold names of any length
// the name prompt takes with room to spare, and a stray huge file cannot
// exhaust memory. A record cut off by this limit does not read.
constexpr qsizetype kMaxRankingFileBytes = 4 * 1024 * 1024;

// One save in progress. The new file is written beside the old one, which it
// replaces only at commit; destroying an uncommitted write discards the new
// file and leaves the old one whole.
class RankingWrite {
  public:
    virtual ~RankingWrite() = default;
    // Appends bytes to the new file; false when they could not all be written.
    virtual bool write(QByteArrayView bytes) = 0;
    // Makes the new file complete on disk and puts it in place of the old.
    virtual bool commit() = 0;
};

class RankingFiles {
  public:
    virtual ~RankingFiles() = default;
    // Makes the program's folder the current folder, where the system allows
    // it. The file itself never depends on this: it is always opened by its
    // full path in the program's folder.
    virtual void enterProgramFolder() = 0;
    // The file's first kMaxRankingFileBytes bytes, read and released at once;
    // nothing when it is missing, is not a regular file (a FIFO, socket,
    // device or folder: never waits for one) or cannot be opened or read.
    virtual std::optional<QByteArray> read() = 0;
    // Starts a save; null when the new file cannot be created.
    virtual std::unique_ptr<RankingWrite> startWrite() = 0;
};

// RankingData.dat in the given folder: the program's own folder in the game.
class FolderRankingFiles : public RankingFiles {
  public:
    explicit FolderRankingFiles(QString folder);

    void enterProgramFolder() override;
    std::optional<QByteArray> read() override;
    std::unique_ptr<RankingWrite> startWrite() override;

    // The full path of RankingData.dat.
    QString path() const;

  private:
    QString folder_;
};

}  // namespace ranking
