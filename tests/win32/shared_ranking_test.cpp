// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ranking/ranking.h"
#include "started_process.h"
#include "support/ranking_tables.h"
#include "support/table_code_page.h"
#include "support/text.h"
#include "win32/handles.h"
#include "win32/windows_files.h"

// Many copies of the game in one folder, as separate Windows processes
// saving through the real Windows files and lock: the tests' saver program
// (tests/reliability/saver), built for Windows.
namespace {

namespace fs = std::filesystem;
using testing_support::shown;
using testing_support::Slots;
using testing_support::Snapshot;
using testing_support::snapshotOf;
using testing_support::topTenOf;

fs::path saverProgram() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path() / KELVORA_RANKING_SAVER_FROM_HERE;
}

// What a copy writes, on a pipe of its own for each of its outputs.
class Output {
  public:
    Output() {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE read = nullptr;
        HANDLE write = nullptr;
        if (CreatePipe(&read, &write, &inherited, 1 << 16)) {
            SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
            read_.reset(read);
            write_.reset(write);
        }
    }
    bool ready() const { return read_ && write_; }
    HANDLE childsEnd() const { return write_.get(); }
    // Once the copy has its end: ours goes, so that reading ends with the copy.
    void handedOver() { write_.reset(); }
    std::string readAll() {
        std::string text;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(read_.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
            text.append(buffer, got);
        }
        return text;
    }

  private:
    win32::UniqueHandle read_;
    win32::UniqueHandle write_;
};

struct Copy {
    win32::UniqueHandle process;
    Output out;
    Output errors;
};

long long systemMsFromNow(int ms) {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + ms;
}

bool anyRunning(const std::vector<Copy>& copies) {
    return std::any_of(copies.begin(), copies.end(), [](const Copy& copy) {
        return WaitForSingleObject(copy.process.get(), 0) == WAIT_TIMEOUT;
    });
}

// Eight copies end game after game at the same moments, each loading the
// file, playing a little while the others save, and saving its own entry
// under the lock. Watched all along, the file is always ten whole records
// and never worse than before; no copy ever saves without the lock; at the
// end it is the ten best of every entry saved.
TEST(SharedRanking, EightWindowsCopiesSavingTogetherKeepTheTenBestOfEveryEntry) {
    constexpr int kCopies = 8;
    constexpr int kRounds = 40;
    const fs::path folder = fs::temp_directory_path() / L"kelvora-shared-ranking" /
                            std::to_wstring(GetCurrentProcessId());
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / L"RankingData.dat";
    const testing_support::TableCodePage932 codePage;
    win32::WindowsFiles files(folder, {});

    // Every copy starts its first game at the same moment, once all are up
    // (a process takes Wine a while to start).
    const std::wstring start = std::to_wstring(systemMsFromNow(3000));
    std::vector<Copy> copies(kCopies);
    for (int id = 0; id < kCopies; ++id) {
        Copy& copy = copies[static_cast<std::size_t>(id)];
        ASSERT_TRUE(copy.out.ready() && copy.errors.ready());
        STARTUPINFOW startup{};
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = copy.out.childsEnd();
        startup.hStdError = copy.errors.childsEnd();
        copy.process = win32_test::startProcess(
            L"\"" + saverProgram().wstring() + L"\" save \"" + folder.wstring() + L"\" " +
                std::to_wstring(id) + L" " + std::to_wstring(kRounds) + L" " + start,
            startup);
        ASSERT_TRUE(copy.process) << "copy " << id;
        copy.out.handedOver();
        copy.errors.handedOver();
    }
    const bool allStartedInTime = systemMsFromNow(0) < std::stoll(start);

    std::vector<int> floor(ranking::kTopTen, 0);  // the worst each place has been
    int looks = 0;
    // A look holds the file open a moment, and Windows renames nothing over
    // an open file: the saves wait for it, as they wait for another copy's
    // load. Looks are spaced out so as not to hold them up for good.
    for (; anyRunning(copies); Sleep(2)) {
        const std::optional<std::string> bytes = files.read(file, 1 << 20);
        if (!bytes || bytes->empty()) {
            continue;  // not saved yet
        }
        ++looks;
        const Snapshot now = snapshotOf(*bytes, codePage);
        ASSERT_TRUE(now.whole) << "a torn or short file: " << shown(now.slots);
        for (int place = 0; place < ranking::kTopTen; ++place) {
            ASSERT_GE(now.slots[place].first, floor[place])
                << "place " << place + 1 << " got worse: " << shown(now.slots);
            floor[place] = now.slots[place].first;
        }
    }

    std::map<int, std::u16string> saved;  // score -> name; every score is one copy's
    for (Copy& copy : copies) {
        std::istringstream lines(copy.out.readAll());
        EXPECT_EQ(copy.errors.readAll(), "") << "a copy saved without the lock, or failed";
        DWORD code = 1;
        GetExitCodeProcess(copy.process.get(), &code);
        EXPECT_EQ(code, 0u);
        std::string word, name;
        int score = 0;
        long long micros = 0;  // how long the save took
        while (lines >> word >> score >> name >> micros) {
            saved[score] = std::u16string(name.begin(), name.end());
        }
    }
    EXPECT_EQ(saved.size(), static_cast<std::size_t>(kCopies * kRounds));
    EXPECT_GT(looks, 0);
    if (!allStartedInTime) {
        std::cout << "a copy started after the others' first saves\n";
    }

    const Slots best = topTenOf(saved);
    const Snapshot last = snapshotOf(files.read(file, 1 << 20).value_or(""), codePage);
    EXPECT_TRUE(last.whole);
    EXPECT_EQ(shown(last.slots), shown(best));
    std::cout << looks << " looks at the file while " << kCopies << " copies saved " << saved.size()
              << " entries\n";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
