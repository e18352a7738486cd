// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "killed_saver.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/std_ranking_storage.h"
#include "win32/code_page.h"
#include "win32/handles.h"

namespace {

namespace fs = std::filesystem;

bool sameTopTen(const ranking::RankingTable& a, const ranking::RankingTable& b) {
    for (int slot = 1; slot <= 10; ++slot) {
        if (a.RankScore[slot] != b.RankScore[slot] || a.RankName[slot] != b.RankName[slot]) {
            return false;
        }
    }
    return true;
}

fs::path saverProgram() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path() / L"kelvora_killed_saver.exe";
}

// A process that saves the ranking over and over through the Windows
// storage is ended by TerminateProcess at random moments of its saves;
// whatever it leaves behind must read as one whole table, old or new.
TEST(KilledMidSave, TheFileAlwaysReadsAsAWholeTableOldOrNew) {
    const fs::path folder =
        fs::temp_directory_path() / L"kelvora-killed-save" / std::to_wstring(GetCurrentProcessId());
    fs::remove_all(folder);
    fs::create_directories(folder);
    testing_support::StdRankingStorage storage(folder);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(storage, codePage);
    testing_support::FakeDialogs dialogs;
    ranking::SaveRanking(killed_saver::older(), files, dialogs, u"二酸化炭素");
    ASSERT_TRUE(dialogs.shown.empty());

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const win32::UniqueHandle started(CreateEventW(&inherited, TRUE, FALSE, nullptr));
    ASSERT_TRUE(started);
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<DWORD> delayMs(0, 30);
    constexpr UINT kKilled = 99;
    constexpr int kRounds = 40;
    int kills = 0;
    int midSave = 0;  // rounds that left a save's new file behind
    for (int round = 0; round < kRounds; ++round) {
        ResetEvent(started.get());
        std::wstring command = L"\"" + saverProgram().wstring() + L"\" \"" + folder.wstring() +
                               L"\" " +
                               std::to_wstring(reinterpret_cast<std::uintptr_t>(started.get()));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                   nullptr, &startup, &process))
            << GetLastError();
        const win32::UniqueHandle child(process.hProcess);
        CloseHandle(process.hThread);
        ASSERT_EQ(WaitForSingleObject(started.get(), 20'000), WAIT_OBJECT_0) << "round " << round;
        Sleep(delayMs(rng));
        TerminateProcess(child.get(), kKilled);
        WaitForSingleObject(child.get(), INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(child.get(), &code);
        kills += code == kKilled ? 1 : 0;
        // What a killed save leaves is out of sight.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == L".new") {
                EXPECT_NE(GetFileAttributesW(entry.path().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u)
                    << entry.path() << ", round " << round;
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == L".new") {
                ++midSave;
                fs::remove(entry.path());
            }
        }

        ranking::RankingTable read;
        read.RankScore.fill(12345);  // anything not read from the file shows
        ranking::LoadRanking(read, files);
        ASSERT_TRUE(sameTopTen(read, killed_saver::older()) ||
                    sameTopTen(read, killed_saver::newer()))
            << "round " << round << ", seed " << seed;
    }
    EXPECT_EQ(kills, kRounds);
    std::cout << midSave << " of " << kRounds << " kills came in the middle of a save\n";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
