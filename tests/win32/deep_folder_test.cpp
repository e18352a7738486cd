// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "killed_saver.h"
#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/ranking_tables.h"
#include "win32/code_page.h"
#include "win32/module_path.h"
#include "win32/windows_files.h"

// The game unpacked into a folder deeper than the old 260-character limit:
// its manifest declares long paths, the program's own path comes whole
// whatever its length, and the ranking is kept beside the program where the
// system takes such paths, or else in the player's own folder; either way
// what is saved reads back.
namespace {

// The same path in the form that no length limit applies to.
std::wstring extended(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

std::wstring fromUtf8(const std::string& bytes) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        size);
    return text;
}

// Removes a folder and everything in it, whatever the depth.
void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(extended(folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring inside = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(inside);
            } else {
                DeleteFileW(extended(inside).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(extended(folder).c_str());
}

std::wstring manifest() {
    const HMODULE self = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(self, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    if (!found) {
        return {};
    }
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(self, found)));
    return fromUtf8(std::string(bytes, SizeofResource(self, found)));
}

// The test program carries the game's own resources, its manifest with them.
TEST(DeepProgramFolder, TheManifestDeclaresLongPaths) {
    const std::wstring text = manifest();
    ASSERT_FALSE(text.empty()) << "no manifest";
    EXPECT_NE(text.find(L"<longPathAware "
                        L"xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                        L"true</longPathAware>"),
              std::wstring::npos);
}

// GetModuleFileNameW cuts a path short to the buffer, returns the buffer's
// size and says ERROR_INSUFFICIENT_BUFFER; the buffer grows until it fits.
TEST(DeepProgramFolder, TheProgramsPathComesWholeWhateverItsLength) {
    struct Case {
        std::size_t length;
        bool whole;  // false: longer than any Windows path, so nothing
    };
    const Case cases[] = {{20, true},  {259, true},   {260, true},   {261, true},
                          {700, true}, {32767, true}, {32768, false}};
    for (const Case& c : cases) {
        const std::wstring path = L"C:\\" + std::wstring(c.length - 3, L'炭');
        int calls = 0;
        const std::wstring got = win32::grownToFit([&](wchar_t* buffer, DWORD size) {
            ++calls;
            const std::size_t fits = std::min<std::size_t>(path.size(), size - 1);
            path.copy(buffer, fits);
            buffer[fits] = L'\0';
            if (fits < path.size()) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return size;
            }
            return static_cast<DWORD>(fits);
        });
        EXPECT_EQ(got, c.whole ? path : std::wstring()) << c.length << " characters";
        EXPECT_LE(calls, 9) << c.length << " characters";
    }
    EXPECT_EQ(win32::grownToFit([](wchar_t*, DWORD) { return DWORD{0}; }), L"");
    // This program's own, which the game's storage takes its folder from.
    const std::wstring own = win32::programPath();
    EXPECT_EQ(std::filesystem::path(own).filename(), L"kelvora_win32_tests.exe");
    EXPECT_EQ(win32::WindowsFiles().programFolder(), std::filesystem::path(own).parent_path());
}

TEST(DeepProgramFolder, TheRankingIsSavedAndReadBackBesideTheProgramOrInThePlayersFolder) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring base =
        (std::filesystem::path(temp) / (L"kelvora-deep-" + std::to_wstring(GetCurrentProcessId())))
            .wstring();
    removeTree(base);
    ASSERT_TRUE(CreateDirectoryW(extended(base).c_str(), nullptr));
    std::wstring deep = base;
    for (int level = 0; deep.size() <= 300; ++level) {
        deep += L"\\二酸化炭素を減らす遊びの置き場所-" + std::to_wstring(level);
        ASSERT_TRUE(CreateDirectoryW(extended(deep).c_str(), nullptr)) << GetLastError();
    }
    const std::wstring player = base + L"\\player\\Kelvora";
    // The Windows files with a deep folder as the program's and a folder of
    // the test's own as the player's.
    win32::WindowsFiles deepFiles(deep, player);
    testing_support::FakeWaiting waiting;
    std::ostringstream log;
    ranking::DesktopRanking storage(deepFiles, waiting, log);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(storage, codePage);
    testing_support::FakeDialogs dialogs;
    ranking::SaveRanking(killed_saver::newer(), files, dialogs, u"二酸化炭素");
    EXPECT_TRUE(dialogs.shown.empty()) << "the save failed: " << log.str();
    EXPECT_EQ(log.str(), "") << "the save went without its lock, or failed";

    const std::wstring beside = deep + L"\\RankingData.dat";
    const bool besideTheProgram =
        GetFileAttributesW(extended(beside).c_str()) != INVALID_FILE_ATTRIBUTES;
    const bool inThePlayersFolder =
        GetFileAttributesW((player + L"\\RankingData.dat").c_str()) != INVALID_FILE_ATTRIBUTES;
    EXPECT_NE(besideTheProgram, inThePlayersFolder) << "saved in both places or in neither";
    std::cout << (besideTheProgram ? "saved beside the program, "
                                   : "saved in the player's folder, ")
              << beside.size() << " characters deep\n";
    ranking::RankingTable read;
    read.RankScore.fill(12345);  // anything not read from the file shows
    ranking::LoadRanking(read, files);
    EXPECT_TRUE(testing_support::sameTopTen(read, killed_saver::newer()));
    removeTree(base);
}

}  // namespace
