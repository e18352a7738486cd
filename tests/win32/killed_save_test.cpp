// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "killed_saver.h"
#include "ranking/ranking_file.h"
#include "started_process.h"
#include "support/fakes.h"
#include "support/ranking_tables.h"
#include "support/std_desktop_files.h"
#include "win32/code_page.h"
#include "win32/handles.h"

namespace {

using testing_support::sameTopTen;

namespace fs = std::filesystem;

fs::path saverProgram() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path() / L"kelvora_killed_saver.exe";
}

win32::UniqueHandle startSaver(std::wstring command) {
    return win32_test::startProcess(std::move(command));
}

// A handle as the saver reads it from its command line.
std::wstring handleArgument(HANDLE handle) {
    return std::to_wstring(reinterpret_cast<std::uintptr_t>(handle));
}

// A process that saves the ranking over and over through the Windows
// storage is ended by TerminateProcess in the middle of its saves: in every
// other round at a random moment, in the rest while it waits at a step of a
// save (the new file just made, half written, all written but not yet in
// the old one's place), so that those kills surely land mid-save. Whatever
// it leaves behind must read as one whole table, old or new.
TEST(KilledMidSave, TheFileAlwaysReadsAsAWholeTableOldOrNew) {
    const fs::path folder =
        fs::temp_directory_path() / L"kelvora-killed-save" / std::to_wstring(GetCurrentProcessId());
    fs::remove_all(folder);
    fs::create_directories(folder);
    testing_support::StdRanking desk(folder);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(desk.storage, codePage);
    testing_support::FakeDialogs dialogs;
    ranking::SaveRanking(killed_saver::older(), files, dialogs, u"二酸化炭素");
    ASSERT_TRUE(dialogs.shown.empty());

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const win32::UniqueHandle started(CreateEventW(&inherited, TRUE, FALSE, nullptr));
    const win32::UniqueHandle inside(CreateEventW(&inherited, TRUE, FALSE, nullptr));
    ASSERT_TRUE(started && inside);
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<DWORD> delayMs(0, 30);
    const killed_saver::Step steps[] = {killed_saver::Step::Created,
                                        killed_saver::Step::HalfWritten,
                                        killed_saver::Step::AllWritten};
    constexpr UINT kKilled = 99;
    constexpr int kRounds = 40;
    int kills = 0;
    int midSave = 0;       // random kills that left a save's new file behind
    int stoppedKills = 0;  // kills while the saver waited inside a save
    for (int round = 0; round < kRounds; ++round) {
        const bool stopped = round % 2 == 1;
        const killed_saver::Step step = steps[(round / 2) % std::size(steps)];
        ResetEvent(started.get());
        ResetEvent(inside.get());
        std::wstring command = L"\"" + saverProgram().wstring() + L"\" \"" + folder.wstring() +
                               L"\" " + handleArgument(started.get());
        if (stopped) {
            command += L" " + std::to_wstring(static_cast<int>(step)) + L" " +
                       handleArgument(inside.get());
        }
        const win32::UniqueHandle child = startSaver(command);
        ASSERT_TRUE(child) << "round " << round;
        ASSERT_EQ(WaitForSingleObject(started.get(), 20'000), WAIT_OBJECT_0) << "round " << round;
        bool wasInside = false;
        if (stopped) {
            wasInside = WaitForSingleObject(inside.get(), 20'000) == WAIT_OBJECT_0;
            EXPECT_TRUE(wasInside)
                << "round " << round << ": the saver never reached step " << static_cast<int>(step);
        } else {
            Sleep(delayMs(rng));
        }
        TerminateProcess(child.get(), kKilled);
        WaitForSingleObject(child.get(), INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(child.get(), &code);
        kills += code == kKilled ? 1 : 0;
        stoppedKills += wasInside && code == kKilled ? 1 : 0;
        // What a killed save leaves is out of sight.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == L".new") {
                EXPECT_NE(GetFileAttributesW(entry.path().c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u)
                    << entry.path() << ", round " << round;
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == L".new") {
                midSave += stopped ? 0 : 1;
                fs::remove(entry.path());
            }
        }

        ranking::RankingTable read;
        read.RankScore.fill(12345);  // anything not read from the file shows
        ranking::LoadRanking(read, files);
        ASSERT_TRUE(sameTopTen(read, killed_saver::older()) ||
                    sameTopTen(read, killed_saver::newer()))
            << "round " << round << ", seed " << seed << (stopped ? ", stopped at step " : "")
            << (stopped ? std::to_string(static_cast<int>(step)) : "");
    }
    EXPECT_EQ(kills, kRounds);
    // Each stopped round's kill came while the saver was inside a save.
    EXPECT_EQ(stoppedKills, kRounds / 2);
    std::cout << stoppedKills << " kills came while the saver waited inside a save; " << midSave
              << " of " << kRounds / 2 << " kills at random moments came in the middle of one\n";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// A saver killed while it holds the ranking's lock, in the middle of its
// save, holds up no other copy: the lock goes with its process, and the
// next save takes it at the first try and saves.
TEST(KilledHoldingTheLock, TheNextSaveTakesTheLockAtOnce) {
    const fs::path folder =
        fs::temp_directory_path() / L"kelvora-killed-lock" / std::to_wstring(GetCurrentProcessId());
    fs::remove_all(folder);
    fs::create_directories(folder);
    testing_support::StdRanking desk(folder);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(desk.storage, codePage);
    testing_support::FakeDialogs dialogs;
    const fs::path lockFile = ranking::DesktopRanking::lockPathFor(folder / L"RankingData.dat");

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const win32::UniqueHandle started(CreateEventW(&inherited, TRUE, FALSE, nullptr));
    const win32::UniqueHandle inside(CreateEventW(&inherited, TRUE, FALSE, nullptr));
    ASSERT_TRUE(started && inside);
    const killed_saver::Step steps[] = {killed_saver::Step::Created,
                                        killed_saver::Step::HalfWritten,
                                        killed_saver::Step::AllWritten};
    for (int round = 0; round < 6; ++round) {
        const killed_saver::Step step = steps[round % std::size(steps)];
        ResetEvent(started.get());
        ResetEvent(inside.get());
        std::wstring command = L"\"" + saverProgram().wstring() + L"\" \"" + folder.wstring() +
                               L"\" " + handleArgument(started.get()) + L" " +
                               std::to_wstring(static_cast<int>(step)) + L" " +
                               handleArgument(inside.get());
        const win32::UniqueHandle child = startSaver(command);
        ASSERT_TRUE(child) << "round " << round;
        ASSERT_EQ(WaitForSingleObject(inside.get(), 20'000), WAIT_OBJECT_0) << "round " << round;
        // The saver holds the lock where it waits.
        EXPECT_TRUE(desk.files.tryLock(lockFile).busy) << "round " << round;

        TerminateProcess(child.get(), 99);
        WaitForSingleObject(child.get(), INFINITE);
        const int waitsBefore = desk.waiting.waits;
        const ranking::RankingTable table =
            round % 2 == 0 ? killed_saver::older() : killed_saver::newer();
        ranking::SaveRanking(table, files, dialogs, u"二酸化炭素");
        EXPECT_EQ(desk.waiting.waits, waitsBefore) << "round " << round << ": the save waited";
        EXPECT_EQ(desk.log.str(), "") << "round " << round;
        EXPECT_TRUE(dialogs.shown.empty()) << "round " << round;
        ranking::RankingTable read;
        read.RankScore.fill(12345);
        ranking::LoadRanking(read, files);
        EXPECT_TRUE(sameTopTen(read, table)) << "round " << round;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
