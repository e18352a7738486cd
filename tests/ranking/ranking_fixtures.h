// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "board/conversions.h"
#include "board/desktop_files.h"
#include "ranking/ranking.h"
#include "support/temporary_folder.h"
#include "support/text.h"

// Shared by the ranking tests: tables written out as lists, and a storage
// that fails at a chosen step of a save.
namespace ranking_test {

using ranking::RankingTable;
using testing_support::CurrentFolderGuard;
using testing_support::fileBytes;
using testing_support::returnsWithoutAWriter;
using testing_support::writeBytes;

struct Slot {
    std::int16_t score;
    std::u16string name;
    bool operator==(const Slot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Slot& slot) {
    return out << slot.score << " \"" << testing_support::utf8(slot.name) << '"';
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
        table.RankName[slot] = u"held " + board::textOf(slot);
    }
    return table;
}

// The same bytes n times over.
inline std::string repeated(const std::string& bytes, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += bytes;
    }
    return out;
}

// Real files, made to fail at one step of a save: step 0 is starting the
// save, step 1 the write of the ten records (a failing write puts half its
// bytes through first, as a full disk would), step 2 the commit.
class FailingFiles : public board::DesktopFiles {
  public:
    static constexpr int kStartStep = 0;
    static constexpr int kCommitStep = 2;

    FailingFiles(board::DesktopFiles& real, int failingStep)
        : real_(real), failingStep_(failingStep) {}

    std::filesystem::path programFolder() const override { return real_.programFolder(); }
    void enterFolder(const std::filesystem::path& folder) override { real_.enterFolder(folder); }
    std::filesystem::path playerFolder() const override { return real_.playerFolder(); }
    bool canCreateFilesIn(const std::filesystem::path& folder) const override {
        return real_.canCreateFilesIn(folder);
    }
    bool makeFolders(const std::filesystem::path& folder) override {
        return real_.makeFolders(folder);
    }
    std::optional<std::string> read(const std::filesystem::path& file,
                                    std::size_t maxBytes) override {
        return real_.read(file, maxBytes);
    }
    std::unique_ptr<board::FileWrite> startWrite(const std::filesystem::path& file,
                                                 std::string* failure = nullptr) override;
    board::LockTry tryLock(const std::filesystem::path& lockFile) override {
        return real_.tryLock(lockFile);
    }

    int stepsTaken = 0;  // steps of the last save that were attempted
    int openWrites = 0;  // saves in progress right now

  private:
    class Write;
    board::DesktopFiles& real_;
    int failingStep_;
};

class FailingFiles::Write : public board::FileWrite {
  public:
    Write(FailingFiles& files, std::unique_ptr<board::FileWrite> real)
        : files_(files), real_(std::move(real)) {
        ++files_.openWrites;
    }
    ~Write() override { --files_.openWrites; }

    bool write(std::string_view bytes) override {
        if (takeStep()) {
            return real_->write(bytes);
        }
        real_->write(bytes.substr(0, bytes.size() / 2));
        return false;
    }
    bool commit() override { return takeStep() && real_->commit(); }
    std::string failure() const override { return "planted failure"; }

  private:
    // False when this step is the one to fail.
    bool takeStep() { return files_.stepsTaken++ != files_.failingStep_; }

    FailingFiles& files_;
    std::unique_ptr<board::FileWrite> real_;
};

inline std::unique_ptr<board::FileWrite> FailingFiles::startWrite(const std::filesystem::path& file,
                                                                  std::string* failure) {
    stepsTaken = 0;
    if (stepsTaken++ == failingStep_) {
        if (failure != nullptr) {
            *failure = "planted failure";
        }
        return nullptr;
    }
    std::unique_ptr<board::FileWrite> real = real_.startWrite(file, failure);
    if (!real) {
        return nullptr;
    }
    return std::make_unique<Write>(*this, std::move(real));
}

}  // namespace ranking_test
