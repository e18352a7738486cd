#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"

// Shared by the ranking tests: tables written out as lists, files on disk,
// and a file layer that fails at a chosen step of a save.
namespace ranking_fixtures {

using ranking::RankingTable;

struct Slot {
    std::int16_t score;
    QString name;
    bool operator==(const Slot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Slot& slot) {
    return out << slot.score << " \"" << slot.name.toStdString() << '"';
}

// A table whose entries 1, 2, ... hold the given entries; the rest stay 0 and empty.
inline RankingTable tableOf(std::initializer_list<Slot> entries) {
    RankingTable table;
    int slot = 1;
    for (const Slot& s : entries) {
        table.RankScore[slot] = s.score;
        table.RankName[slot] = s.name;
        ++slot;
    }
    return table;
}

// Slots 1 to 11, for comparing whole tables.
inline std::vector<Slot> slotsOf(const RankingTable& table) {
    std::vector<Slot> out;
    for (int slot = 1; slot <= RankingTable::kSlots; ++slot) {
        out.push_back({table.RankScore[slot], table.RankName[slot]});
    }
    return out;
}

// A table whose every slot holds something no file would: the entries a load
// leaves alone are easy to tell.
inline RankingTable heldTable() {
    RankingTable table;
    for (int slot = 1; slot <= RankingTable::kSlots; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(1000 + slot);
        table.RankName[slot] = QStringLiteral("held %1").arg(slot);
    }
    return table;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

// Runs `act`, which must not wait for a writer on the FIFO at `fifo`. Should
// it still be running after a generous while, a writer opened on the FIFO
// releases it, so that the test fails instead of hanging. False then.
inline bool returnsWithoutAWriter(const QString& fifo, const std::function<void()>& act) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    bool released = false;
    std::thread watchdog([&] {
        if (finished.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            released = true;
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
        }
    });
    act();
    done.set_value();
    watchdog.join();
    return !released;
}

// Puts the current folder back after a test that changes it.
class CurrentFolderGuard {
  public:
    CurrentFolderGuard() : saved_(QDir::currentPath()) {}
    ~CurrentFolderGuard() { QDir::setCurrent(saved_); }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

  private:
    QString saved_;
};

// The real file layer, made to fail at one step of a save: step 0 is
// starting the save, steps 1 to 10 the record writes (a failing write puts
// half its bytes through first, as a full disk would), step 11 the commit.
class FailingFiles : public ranking::RankingFiles {
  public:
    static constexpr int kStartStep = 0;
    static constexpr int kCommitStep = 11;

    FailingFiles(ranking::RankingFiles& real, int failingStep)
        : real_(real), failingStep_(failingStep) {}

    void enterProgramFolder() override { real_.enterProgramFolder(); }
    std::optional<QByteArray> read() override { return real_.read(); }
    std::unique_ptr<ranking::RankingWrite> startWrite() override;

    int stepsTaken = 0;  // steps of the last save that were attempted
    int openWrites = 0;  // saves in progress right now

  private:
    class Write;
    ranking::RankingFiles& real_;
    int failingStep_;
};

class FailingFiles::Write : public ranking::RankingWrite {
  public:
    Write(FailingFiles& files, std::unique_ptr<ranking::RankingWrite> real)
        : files_(files), real_(std::move(real)) {
        ++files_.openWrites;
    }
    ~Write() override { --files_.openWrites; }

    bool write(QByteArrayView bytes) override {
        if (takeStep()) {
            return real_->write(bytes);
        }
        real_->write(bytes.first(bytes.size() / 2));
        return false;
    }
    bool commit() override { return takeStep() && real_->commit(); }

  private:
    // False when this step is the one to fail.
    bool takeStep() { return files_.stepsTaken++ != files_.failingStep_; }

    FailingFiles& files_;
    std::unique_ptr<ranking::RankingWrite> real_;
};

inline std::unique_ptr<ranking::RankingWrite> FailingFiles::startWrite() {
    stepsTaken = 0;
    if (stepsTaken++ == failingStep_) {
        return nullptr;
    }
    std::unique_ptr<ranking::RankingWrite> real = real_.startWrite();
    if (!real) {
        return nullptr;
    }
    return std::make_unique<Write>(*this, std::move(real));
}

}  // namespace ranking_fixtures
