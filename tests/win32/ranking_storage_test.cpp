// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/ranking_storage.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "win32/code_page.h"
#include "win32/handles.h"

namespace {

namespace fs = std::filesystem;
using win32::Win32RankingStorage;

// A wait that never sleeps: it counts the retries, lets a test act at one of
// them (the other program lets go), and gives up after `patience` retries.
struct ScriptedWait {
    int patience = 3;
    int retries = 0;
    int actAt = -1;
    std::function<void()> action;

    Win32RankingStorage::WaitForRetry function() {
        return [this](int retry) {
            ++retries;
            if (retry == actAt && action) {
                action();
            }
            return retry + 1 < patience;
        };
    }
};

// Each test in a folder of its own, removed afterwards.
class RankingStorageTest : public testing::Test {
  protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / L"kelvora-storage-tests" /
                  (std::to_string(GetCurrentProcessId()) + "-" + test->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path file(const std::wstring& name) const { return folder_ / name; }

    static void put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Another program holding a file open without sharing it.
    static win32::UniqueHandle holdExclusively(const fs::path& path) {
        return win32::ownFile(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    static fs::path localAppData();

    ScriptedWait wait_;
    Win32RankingStorage storage_{wait_.function()};
    fs::path folder_;
    // No test makes or removes %LOCALAPPDATA%\Kelvora, a player's own or not:
    // tests run side by side in one Wine prefix.
    const bool existedBefore_ = fs::exists(localAppData() / L"Kelvora");
};

TEST_F(RankingStorageTest, FindsTheProgramsFolderAndEntersFolders) {
    EXPECT_TRUE(fs::exists(storage_.programFolder() / L"kelvora_win32_tests.exe"));

    const fs::path before = fs::current_path();
    const fs::path named = file(L"名前のある フォルダ");
    fs::create_directory(named);
    storage_.enterFolder(named);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), named));
    storage_.enterFolder(file(L"missing"));  // fails silently, stays where it was
    EXPECT_TRUE(fs::equivalent(fs::current_path(), named));
    fs::current_path(before);
}

// The shell's local application data folder, as the system names it.
fs::path RankingStorageTest::localAppData() {
    PWSTR raw = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &raw))) {
        folder = raw;
    }
    CoTaskMemFree(raw);
    return folder;
}

TEST_F(RankingStorageTest, PutsThePlayersFolderUnderLocalAppDataWithoutCreatingIt) {
    const fs::path player = storage_.playerFolder();
    ASSERT_FALSE(player.empty());
    EXPECT_TRUE(player.is_absolute());
    EXPECT_EQ(player, localAppData() / L"Kelvora");
    const char* variable = std::getenv("LOCALAPPDATA");
    ASSERT_NE(variable, nullptr);
    EXPECT_TRUE(fs::equivalent(player.parent_path(), variable));
    EXPECT_EQ(fs::exists(player), existedBefore_);  // asking makes nothing
}

// The Windows storage in a game whose folder takes no new files: a program
// folder that is not there stands for one the player may not write to. The
// player's folder is one of the test's own in place of %LOCALAPPDATA%\Kelvora
// (which the test above shows the storage names), so that tests running at
// the same time never share it.
class UnwritableProgramFolder : public Win32RankingStorage {
  public:
    UnwritableProgramFolder(fs::path folder, fs::path player)
        : folder_(std::move(folder)), player_(std::move(player)) {}
    fs::path programFolder() const override { return folder_; }
    fs::path playerFolder() const override { return player_; }

  private:
    fs::path folder_;
    fs::path player_;
};

// Where the program's folder takes no new files, the game keeps the
// player's copy in the player's folder: made at the first save, with the
// same bytes as beside the program, and read back by the next load.
TEST_F(RankingStorageTest, KeepsThePlayersCopyInTheirFolderWhenTheProgramsFolderTakesNoFiles) {
    const fs::path player = file(L"LocalAppData") / L"Kelvora";
    const fs::path program = file(L"Program Files") / L"Kelvora";
    UnwritableProgramFolder storage(program, player);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(storage, codePage);
    EXPECT_EQ(files.savePath(), player / L"RankingData.dat");

    ranking::RankingTable table;
    table.RankScore[1] = 42;
    table.RankName[1] = u"たろう";
    testing_support::FakeDialogs dialogs;
    ranking::SaveRanking(table, files, dialogs, u"二酸化炭素");
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_TRUE(fs::is_regular_file(player / L"RankingData.dat"));
    EXPECT_EQ(contents(player / L"RankingData.dat").substr(0, 13),
              "42,\"\x82\xBD\x82\xEB\x82\xA4\"\r\n");
    EXPECT_FALSE(fs::exists(program));

    ranking::RankingTable read;
    ranking::LoadRanking(read, files);
    EXPECT_EQ(read.RankScore[1], 42);
    EXPECT_EQ(read.RankName[1], u"たろう");
}

TEST_F(RankingStorageTest, TellsWhereFilesCanBeCreatedAndLeavesNothingBehind) {
    EXPECT_TRUE(storage_.canCreateFilesIn(folder_));
    EXPECT_EQ(entries(), 0u);
    EXPECT_FALSE(storage_.canCreateFilesIn(file(L"missing")));
    put(file(L"plain"), "x");
    EXPECT_FALSE(storage_.canCreateFilesIn(file(L"plain")));  // a file, not a folder
    EXPECT_FALSE(storage_.canCreateFilesIn({}));
}

TEST_F(RankingStorageTest, MakesNestedFoldersButNotOverAFile) {
    EXPECT_TRUE(storage_.makeFolders(file(L"a") / L"b" / L"c"));
    EXPECT_TRUE(fs::is_directory(file(L"a") / L"b" / L"c"));
    EXPECT_TRUE(storage_.makeFolders(file(L"a")));  // already there
    put(file(L"plain"), "x");
    EXPECT_FALSE(storage_.makeFolders(file(L"plain") / L"sub"));
    EXPECT_FALSE(storage_.makeFolders({}));
}

TEST_F(RankingStorageTest, ReadsAWholeFileOrItsFirstBytes) {
    put(file(L"RankingData.dat"), "1234567890");
    EXPECT_EQ(storage_.read(file(L"RankingData.dat"), 100), "1234567890");
    EXPECT_EQ(storage_.read(file(L"RankingData.dat"), 4), "1234");
    put(file(L"empty"), "");
    EXPECT_EQ(storage_.read(file(L"empty"), 100), "");
    EXPECT_EQ(wait_.retries, 0);
}

// Nothing but a regular file is read, and nothing blocks: a folder, a device,
// a named pipe with a server that never writes.
TEST_F(RankingStorageTest, RefusesWhatIsNotARegularFile) {
    const std::wstring pipeName =
        L"\\\\.\\pipe\\kelvora-storage-test-" + std::to_wstring(GetCurrentProcessId());
    const win32::UniqueHandle pipe = win32::ownFile(CreateNamedPipeW(
        pipeName.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64, 64, 0, nullptr));
    ASSERT_NE(pipe, nullptr);
    const fs::path cases[] = {folder_,       file(L"missing"), L"NUL",
                              L"\\\\.\\NUL", L"CON",           fs::path(pipeName)};
    for (const fs::path& path : cases) {
        EXPECT_EQ(storage_.read(path, 100), std::nullopt) << path.string();
    }
}

TEST_F(RankingStorageTest, ReadWaitsForAnotherProgramToLetGoOfTheFile) {
    put(file(L"RankingData.dat"), "ranking");
    win32::UniqueHandle other = holdExclusively(file(L"RankingData.dat"));
    ASSERT_NE(other, nullptr);
    wait_.actAt = 1;
    wait_.action = [&] { other.reset(); };
    EXPECT_EQ(storage_.read(file(L"RankingData.dat"), 100), "ranking");
    EXPECT_EQ(wait_.retries, 2);
}

TEST_F(RankingStorageTest, ReadGivesUpWhenTheFileStaysHeld) {
    put(file(L"RankingData.dat"), "ranking");
    const win32::UniqueHandle other = holdExclusively(file(L"RankingData.dat"));
    EXPECT_EQ(storage_.read(file(L"RankingData.dat"), 100), std::nullopt);
    EXPECT_EQ(wait_.retries, wait_.patience);
}

TEST_F(RankingStorageTest, ASaveReplacesTheOldFileOnlyWhenCommitted) {
    const fs::path ranking = file(L"RankingData.dat");
    put(ranking, "old ranking");
    auto save = storage_.startWrite(ranking);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->write("new "));
    EXPECT_TRUE(save->write("ranking"));
    EXPECT_EQ(contents(ranking), "old ranking");
    EXPECT_TRUE(fs::exists(Win32RankingStorage::newFileFor(ranking)));
    EXPECT_TRUE(save->commit());
    EXPECT_EQ(contents(ranking), "new ranking");
    save.reset();
    EXPECT_EQ(entries(), 1u);  // no new file left beside it
    EXPECT_EQ(wait_.retries, 0);
}

TEST_F(RankingStorageTest, ASaveCreatesTheFileWhenThereIsNone) {
    auto save = storage_.startWrite(file(L"RankingData.dat"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->write("ranking"));
    EXPECT_TRUE(save->commit());
    EXPECT_EQ(contents(file(L"RankingData.dat")), "ranking");
}

TEST_F(RankingStorageTest, AnAbandonedSaveLeavesTheOldFileWholeAndRemovesTheNewOne) {
    const fs::path ranking = file(L"RankingData.dat");
    put(ranking, "old ranking");
    {
        auto save = storage_.startWrite(ranking);
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->write("half a rank"));
    }
    EXPECT_EQ(contents(ranking), "old ranking");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(RankingStorageTest, ASaveWaitsForAnotherProgramToLetGoOfTheOldFile) {
    const fs::path ranking = file(L"RankingData.dat");
    put(ranking, "old ranking");
    win32::UniqueHandle other = holdExclusively(ranking);
    ASSERT_NE(other, nullptr);
    wait_.actAt = 1;
    wait_.action = [&] { other.reset(); };
    auto save = storage_.startWrite(ranking);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->write("new ranking"));
    EXPECT_TRUE(save->commit());
    EXPECT_EQ(wait_.retries, 2);
    EXPECT_EQ(contents(ranking), "new ranking");
}

TEST_F(RankingStorageTest, ASaveFailsWhenTheOldFileStaysHeldAndLeavesItWhole) {
    const fs::path ranking = file(L"RankingData.dat");
    put(ranking, "old ranking");
    {
        const win32::UniqueHandle other = holdExclusively(ranking);
        auto save = storage_.startWrite(ranking);
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->write("new ranking"));
        EXPECT_FALSE(save->commit());
        EXPECT_EQ(wait_.retries, wait_.patience);
        EXPECT_FALSE(save->commit());  // a save commits once at most
    }
    EXPECT_EQ(contents(ranking), "old ranking");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(RankingStorageTest, CannotStartASaveWhereNoFileCanBeCreated) {
    EXPECT_EQ(storage_.startWrite(file(L"missing") / L"RankingData.dat"), nullptr);
}

// A folder in the file's place, or a file the player made read-only, is
// never replaced, and nothing is left beside it.
TEST_F(RankingStorageTest, NeverReplacesAFolderOrAReadOnlyFile) {
    const fs::path ranking = file(L"RankingData.dat");
    fs::create_directory(ranking);
    EXPECT_EQ(storage_.startWrite(ranking), nullptr);
    EXPECT_TRUE(fs::is_directory(ranking));
    fs::remove(ranking);

    put(ranking, "kept");
    ASSERT_TRUE(SetFileAttributesW(ranking.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(storage_.startWrite(ranking), nullptr);
    EXPECT_EQ(contents(ranking), "kept");
    EXPECT_EQ(entries(), 1u);
    SetFileAttributesW(ranking.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
