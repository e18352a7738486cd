// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/windows_files.h"

#include <windows.h>

#include <aclapi.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/ranking_storage_contract.h"
#include "support/win32/folder_storage.h"
#include "win32/code_page.h"
#include "win32/handles.h"

namespace {

namespace fs = std::filesystem;
using win32::WindowsFiles;

// A wait that never sleeps: it counts the retries, lets a test act at one of
// them (the other program lets go), and gives up after `patience` retries.
struct ScriptedWait {
    int patience = 3;
    int retries = 0;
    int actAt = -1;
    std::function<void()> action;

    WindowsFiles::WaitForRetry function() {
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
class WindowsFilesTest : public testing::Test {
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
    WindowsFiles storage_{wait_.function()};
    fs::path folder_;
    // No test makes or removes %LOCALAPPDATA%\Kelvora, a player's own or not:
    // tests run side by side in one Wine prefix.
    const bool existedBefore_ = fs::exists(localAppData() / L"Kelvora");
};

TEST_F(WindowsFilesTest, FindsTheProgramsFolderAndEntersFolders) {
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
fs::path WindowsFilesTest::localAppData() {
    PWSTR raw = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &raw))) {
        folder = raw;
    }
    CoTaskMemFree(raw);
    return folder;
}

TEST_F(WindowsFilesTest, PutsThePlayersFolderUnderLocalAppDataWithoutCreatingIt) {
    const fs::path player = storage_.playerFolder();
    ASSERT_FALSE(player.empty());
    EXPECT_TRUE(player.is_absolute());
    EXPECT_EQ(player, localAppData() / L"Kelvora");
    const char* variable = std::getenv("LOCALAPPDATA");
    ASSERT_NE(variable, nullptr);
    EXPECT_TRUE(fs::equivalent(player.parent_path(), variable));
    EXPECT_EQ(fs::exists(player), existedBefore_);  // asking makes nothing
}

// The Windows ranking with the program's and the player's folders of the
// test's own (the player's in place of %LOCALAPPDATA%\Kelvora, which the
// test above shows the files name); a program folder that is not there
// stands for one the player may not write to.
using FoldersOfTheTest = window_test::FolderStorage;

// Where the program's folder takes no new files, the game keeps the
// player's copy in the player's folder: made at the first save, with the
// same bytes as beside the program, and read back by the next load.
TEST_F(WindowsFilesTest, KeepsThePlayersCopyInTheirFolderWhenTheProgramsFolderTakesNoFiles) {
    const fs::path player = file(L"LocalAppData") / L"Kelvora";
    const fs::path program = file(L"Program Files") / L"Kelvora";
    FoldersOfTheTest folders(program, player);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(folders.storage, codePage);
    EXPECT_EQ(folders.storage.savePath(), player / L"RankingData.dat");

    ranking::RankingTable table;
    table.RankScore[1] = 42;
    table.RankName[1] = u"たろう";
    testing_support::FakeDialogs dialogs;
    ranking::SaveRanking(table, files, dialogs, u"二酸化炭素");
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_TRUE(fs::is_regular_file(player / L"RankingData.dat"));
    EXPECT_EQ(contents(player / L"RankingData.dat").substr(0, 13),
              "42,\"\x82\xBD\x82\xEB\x82\xA4\"\r\n");
    // Its lock file beside it, in the player's folder too.
    EXPECT_TRUE(fs::is_regular_file(player / L".RankingData.dat.lock"));
    EXPECT_FALSE(fs::exists(program));

    ranking::RankingTable read;
    ranking::LoadRanking(read, files);
    EXPECT_EQ(read.RankScore[1], 42);
    EXPECT_EQ(read.RankName[1], u"たろう");
}

TEST_F(WindowsFilesTest, TellsWhereFilesCanBeCreatedAndLeavesNothingBehind) {
    EXPECT_TRUE(storage_.canCreateFilesIn(folder_));
    EXPECT_EQ(entries(), 0u);
    EXPECT_FALSE(storage_.canCreateFilesIn(file(L"missing")));
    put(file(L"plain"), "x");
    EXPECT_FALSE(storage_.canCreateFilesIn(file(L"plain")));  // a file, not a folder
    EXPECT_FALSE(storage_.canCreateFilesIn({}));
}

TEST_F(WindowsFilesTest, MakesNestedFoldersButNotOverAFile) {
    EXPECT_TRUE(storage_.makeFolders(file(L"a") / L"b" / L"c"));
    EXPECT_TRUE(fs::is_directory(file(L"a") / L"b" / L"c"));
    EXPECT_TRUE(storage_.makeFolders(file(L"a")));  // already there
    put(file(L"plain"), "x");
    EXPECT_FALSE(storage_.makeFolders(file(L"plain") / L"sub"));
    EXPECT_FALSE(storage_.makeFolders({}));
}

TEST_F(WindowsFilesTest, ReadsAWholeFileOrItsFirstBytes) {
    put(file(L"RankingData.dat"), "1234567890");
    EXPECT_EQ(storage_.read(file(L"RankingData.dat"), 100), "1234567890");
    EXPECT_EQ(storage_.read(file(L"RankingData.dat"), 4), "1234");
    put(file(L"empty"), "");
    EXPECT_EQ(storage_.read(file(L"empty"), 100), "");
    EXPECT_EQ(wait_.retries, 0);
}

// Nothing but a regular file is read, and nothing blocks: a folder, a device,
// a named pipe with a server that never writes.
TEST_F(WindowsFilesTest, RefusesWhatIsNotARegularFile) {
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

TEST_F(WindowsFilesTest, ReadWaitsForAnotherProgramToLetGoOfTheFile) {
    put(file(L"RankingData.dat"), "ranking");
    win32::UniqueHandle other = holdExclusively(file(L"RankingData.dat"));
    ASSERT_NE(other, nullptr);
    wait_.actAt = 1;
    wait_.action = [&] { other.reset(); };
    EXPECT_EQ(storage_.read(file(L"RankingData.dat"), 100), "ranking");
    EXPECT_EQ(wait_.retries, 2);
}

TEST_F(WindowsFilesTest, ReadGivesUpWhenTheFileStaysHeld) {
    put(file(L"RankingData.dat"), "ranking");
    const win32::UniqueHandle other = holdExclusively(file(L"RankingData.dat"));
    EXPECT_EQ(storage_.read(file(L"RankingData.dat"), 100), std::nullopt);
    EXPECT_EQ(wait_.retries, wait_.patience);
}

TEST_F(WindowsFilesTest, ASaveReplacesTheOldFileOnlyWhenCommitted) {
    const fs::path ranking = file(L"RankingData.dat");
    put(ranking, "old ranking");
    auto save = storage_.startWrite(ranking);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->write("new "));
    EXPECT_TRUE(save->write("ranking"));
    EXPECT_EQ(contents(ranking), "old ranking");
    EXPECT_TRUE(fs::exists(WindowsFiles::newFileFor(ranking)));
    EXPECT_TRUE(save->commit());
    EXPECT_EQ(contents(ranking), "new ranking");
    save.reset();
    EXPECT_EQ(entries(), 1u);  // no new file left beside it
    EXPECT_EQ(wait_.retries, 0);
}

TEST_F(WindowsFilesTest, ASaveCreatesTheFileWhenThereIsNone) {
    auto save = storage_.startWrite(file(L"RankingData.dat"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->write("ranking"));
    EXPECT_TRUE(save->commit());
    EXPECT_EQ(contents(file(L"RankingData.dat")), "ranking");
}

TEST_F(WindowsFilesTest, AnAbandonedSaveLeavesTheOldFileWholeAndRemovesTheNewOne) {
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

TEST_F(WindowsFilesTest, ASaveWaitsForAnotherProgramToLetGoOfTheOldFile) {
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

TEST_F(WindowsFilesTest, ASaveFailsWhenTheOldFileStaysHeldAndLeavesItWhole) {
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

TEST_F(WindowsFilesTest, CannotStartASaveWhereNoFileCanBeCreated) {
    EXPECT_EQ(storage_.startWrite(file(L"missing") / L"RankingData.dat"), nullptr);
}

// A folder in the file's place, or a file the player made read-only, is
// never replaced, and nothing is left beside it.
TEST_F(WindowsFilesTest, NeverReplacesAFolderOrAReadOnlyFile) {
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

// A process of the test's own: suspended, it stands for a game in the middle
// of a save; ended, for one that was killed. Holding its handle keeps its id
// from being given to another process.
class StandIn {
  public:
    explicit StandIn(const fs::path& programFolder) {
        std::wstring command =
            L"\"" + (programFolder / L"kelvora_killed_saver.exe").wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                           nullptr, nullptr, &startup, &started)) {
            CloseHandle(started.hThread);
            process_.reset(started.hProcess);
            id_ = started.dwProcessId;
        }
    }
    ~StandIn() { end(); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    DWORD id() const { return id_; }
    void end() {
        if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.get(), 1);
            WaitForSingleObject(process_.get(), INFINITE);
        }
    }

  private:
    win32::UniqueHandle process_;
    DWORD id_ = 0;
};

fs::path newFileOf(const fs::path& ranking, DWORD writer) {
    return ranking.parent_path() /
           (L"." + ranking.filename().wstring() + L"." + std::to_wstring(writer) + L".new");
}

// A new file as a save makes it: hidden, empty.
void makeNewFile(const fs::path& path) {
    CloseHandle(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr));
}

TEST_F(WindowsFilesTest, ANewFileIsHiddenWhileItIsWrittenAndTheRankingFileIsNot) {
    const fs::path ranking = file(L"RankingData.dat");
    put(ranking, "old ranking");
    auto save = storage_.startWrite(ranking);
    ASSERT_NE(save, nullptr);
    const DWORD whileWritten = GetFileAttributesW(WindowsFiles::newFileFor(ranking).c_str());
    ASSERT_NE(whileWritten, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(whileWritten & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_TRUE(save->write("new ranking"));
    EXPECT_TRUE(save->commit());
    const DWORD after = GetFileAttributesW(ranking.c_str());
    EXPECT_EQ(after & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY), 0u);
    EXPECT_EQ(contents(ranking), "new ranking");
}

// What a killed save left goes at the next save; files of other names stay.
TEST_F(WindowsFilesTest, TheNextSaveRemovesTheNewFileOfASaveThatWasKilled) {
    const fs::path ranking = file(L"RankingData.dat");
    StandIn killed(storage_.programFolder());
    ASSERT_NE(killed.id(), 0u);
    killed.end();
    const fs::path leftover = newFileOf(ranking, killed.id());
    makeNewFile(leftover);
    // As earlier versions of the game left it, in sight.
    const fs::path earlier = file(L"RankingData.dat." + std::to_wstring(killed.id()) + L".new");
    put(earlier, "");
    const std::vector<fs::path> others = {
        file(L"RankingData.dat.abc.new"), newFileOf(file(L"Other.dat"), killed.id()),
        file(L"RankingData.dat." + std::to_wstring(killed.id()) + L".bak")};
    for (const fs::path& other : others) {
        put(other, "kept");
    }
    auto save = storage_.startWrite(ranking);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->write("ranking"));
    EXPECT_TRUE(save->commit());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_FALSE(fs::exists(earlier));
    for (const fs::path& other : others) {
        EXPECT_TRUE(fs::exists(other)) << other;
    }
    EXPECT_EQ(entries(), 1u + others.size());
}

// A new file whose game still runs, or that some process holds open, is a
// save in progress: never touched. Once both are gone, it goes.
TEST_F(WindowsFilesTest, ANewFileOfARunningGameOrHeldOpenIsLeftAlone) {
    const fs::path ranking = file(L"RankingData.dat");
    StandIn running(storage_.programFolder());
    StandIn killed(storage_.programFolder());
    ASSERT_NE(running.id(), 0u);
    ASSERT_NE(killed.id(), 0u);
    killed.end();
    const fs::path ofTheRunning = newFileOf(ranking, running.id());
    const fs::path heldOpen = newFileOf(ranking, killed.id());
    makeNewFile(ofTheRunning);
    makeNewFile(heldOpen);
    win32::UniqueHandle holder = holdExclusively(heldOpen);
    ASSERT_TRUE(holder);
    EXPECT_EQ(WindowsFiles::removeAbandonedNewFiles(ranking), 0);
    auto save = storage_.startWrite(ranking);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->write("ranking"));
    EXPECT_TRUE(save->commit());
    EXPECT_TRUE(fs::exists(ofTheRunning));
    EXPECT_TRUE(fs::exists(heldOpen));
    running.end();
    holder.reset();
    EXPECT_EQ(WindowsFiles::removeAbandonedNewFiles(ranking), 2);
    EXPECT_EQ(entries(), 1u);
}

// Telling where the ranking lives makes no file in the program's folder,
// not even for a moment: the folder's first change after the load is one
// the test makes itself.
TEST_F(WindowsFilesTest, ALoadCreatesNoFileInTheProgramsFolder) {
    const fs::path program = file(L"Kelvora");
    fs::create_directory(program);
    put(program / L"RankingData.dat", "7,\"a\"\r\n");
    FoldersOfTheTest folders(program, file(L"player"));
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(folders.storage, codePage);

    const win32::UniqueHandle folder = win32::ownFile(
        CreateFileW(program.c_str(), FILE_LIST_DIRECTORY,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr));
    ASSERT_TRUE(folder);
    const win32::UniqueHandle changed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED watch{};
    watch.hEvent = changed.get();
    alignas(DWORD) std::byte records[4096];
    ASSERT_TRUE(ReadDirectoryChangesW(folder.get(), records, sizeof records, FALSE,
                                      FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &watch, nullptr) ||
                GetLastError() == ERROR_IO_PENDING);
    const auto before = fs::directory_iterator(program);
    const std::size_t entriesBefore =
        static_cast<std::size_t>(std::distance(before, fs::directory_iterator()));

    const fs::path current = fs::current_path();
    ranking::RankingTable table;
    ranking::Load(table, files);
    fs::current_path(current);
    EXPECT_EQ(table.RankScore[1], 7);
    EXPECT_EQ(folders.storage.savePath(), program / L"RankingData.dat");
    put(program / L"marker", "");

    DWORD got = 0;
    ASSERT_TRUE(GetOverlappedResult(folder.get(), &watch, &got, TRUE));
    ASSERT_GE(got, sizeof(FILE_NOTIFY_INFORMATION));
    const auto* first = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(records);
    EXPECT_EQ(std::wstring(first->FileName, first->FileNameLength / sizeof(wchar_t)), L"marker");
    EXPECT_EQ(static_cast<std::size_t>(
                  std::distance(fs::directory_iterator(program), fs::directory_iterator())),
              entriesBefore + 1);
    EXPECT_FALSE(fs::exists(file(L"player")));
}

// A folder whose access list refuses new files to this user takes none, as
// the system tells without a file being tried.
TEST_F(WindowsFilesTest, AFolderWhoseAccessListRefusesNewFilesTakesNone) {
    const fs::path guarded = file(L"guarded");
    fs::create_directory(guarded);
    EXPECT_TRUE(storage_.canCreateFilesIn(guarded));
    EXPLICIT_ACCESS_W deny{};
    wchar_t everyone[] = L"EVERYONE";
    BuildExplicitAccessWithNameW(&deny, everyone, FILE_ADD_FILE, DENY_ACCESS, NO_INHERITANCE);
    PACL acl = nullptr;
    ASSERT_EQ(SetEntriesInAclW(1, &deny, nullptr, &acl), ERROR_SUCCESS);
    const DWORD set =
        SetNamedSecurityInfoW(const_cast<wchar_t*>(guarded.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION, nullptr, nullptr, acl, nullptr);
    LocalFree(acl);
    ASSERT_EQ(set, ERROR_SUCCESS);
    EXPECT_FALSE(storage_.canCreateFilesIn(guarded));
    EXPECT_TRUE(fs::is_empty(guarded));
    SetNamedSecurityInfoW(const_cast<wchar_t*>(guarded.c_str()), SE_FILE_OBJECT,
                          DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr);
}

// A save that cannot start or end says why, in the system's words where the
// system gave the reason.
TEST_F(WindowsFilesTest, AFailedSaveSaysWhy) {
    std::string failure;
    EXPECT_EQ(storage_.startWrite(file(L"missing") / L"RankingData.dat", &failure), nullptr);
    EXPECT_NE(failure.find("(error 3)"), std::string::npos) << failure;  // the path is not found

    const fs::path ranking = file(L"RankingData.dat");
    fs::create_directory(ranking);
    EXPECT_EQ(storage_.startWrite(ranking, &failure), nullptr);
    EXPECT_EQ(failure, "it is a folder");
    fs::remove(ranking);
    put(ranking, "kept");
    SetFileAttributesW(ranking.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(storage_.startWrite(ranking, &failure), nullptr);
    EXPECT_EQ(failure, "it is marked read-only");
    SetFileAttributesW(ranking.c_str(), FILE_ATTRIBUTE_NORMAL);

    // Held by another program until the save gives up.
    const win32::UniqueHandle other = holdExclusively(ranking);
    auto save = storage_.startWrite(ranking, &failure);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->failure(), "");
    EXPECT_TRUE(save->write("new"));
    EXPECT_FALSE(save->commit());
    EXPECT_NE(save->failure().find("(error "), std::string::npos) << save->failure();
    EXPECT_GT(save->failure().find("(error "), 0u) << "no words: " << save->failure();
}

TEST(SystemMessage, GivesTheSystemsWordsAndTheCode) {
    const std::string denied = win32::systemMessage(ERROR_ACCESS_DENIED);
    EXPECT_TRUE(denied.ends_with(" (error 5)")) << denied;
    EXPECT_GT(denied.size(), std::string(" (error 5)").size()) << denied;
    EXPECT_EQ(denied.find('\n'), std::string::npos) << denied;
    // A code the system has no words for is still told.
    EXPECT_TRUE(win32::systemMessage(0x2000FFFF).ends_with("(error 536936447)"));
}

// The lock file is hidden, as the new files of a save are, and made once:
// a lock taken again finds the same file.
TEST_F(WindowsFilesTest, TheLockFileIsMadeHiddenBesideTheRanking) {
    const fs::path lockFile = file(L".RankingData.dat.lock");
    {
        const board::LockTry taken = storage_.tryLock(lockFile);
        ASSERT_NE(taken.lock, nullptr) << taken.failure;
    }
    const DWORD attributes = GetFileAttributesW(lockFile.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_NE(storage_.tryLock(lockFile).lock, nullptr);
    EXPECT_EQ(entries(), 1u);
}

// Another program holding the lock file open unshared (a backup tool) is
// worth waiting for; a lock file this user may not write (another player
// made it read-only) is still taken, opened for reading.
TEST_F(WindowsFilesTest, ALockFileHeldOpenIsBusyAndAReadOnlyOneIsTaken) {
    const fs::path lockFile = file(L".RankingData.dat.lock");
    put(lockFile, "");
    {
        const win32::UniqueHandle other = holdExclusively(lockFile);
        ASSERT_TRUE(other);
        const board::LockTry held = storage_.tryLock(lockFile);
        EXPECT_EQ(held.lock, nullptr);
        EXPECT_TRUE(held.busy);
    }
    ASSERT_TRUE(SetFileAttributesW(lockFile.c_str(), FILE_ATTRIBUTE_READONLY));
    board::LockTry first = storage_.tryLock(lockFile);
    ASSERT_NE(first.lock, nullptr) << first.failure;
    EXPECT_TRUE(storage_.tryLock(lockFile).busy);
    first.lock.reset();
    EXPECT_NE(storage_.tryLock(lockFile).lock, nullptr);
    SetFileAttributesW(lockFile.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Denies this user new files in a folder, through its access list, for as
// long as it lives.
class DeniedNewFiles {
  public:
    explicit DeniedNewFiles(const fs::path& folder) : folder_(folder) {
        EXPLICIT_ACCESS_W deny{};
        wchar_t everyone[] = L"EVERYONE";
        BuildExplicitAccessWithNameW(&deny, everyone, FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY,
                                     DENY_ACCESS, NO_INHERITANCE);
        PACL acl = nullptr;
        if (SetEntriesInAclW(1, &deny, nullptr, &acl) == ERROR_SUCCESS) {
            set_ = SetNamedSecurityInfoW(const_cast<wchar_t*>(folder_.c_str()), SE_FILE_OBJECT,
                                         DACL_SECURITY_INFORMATION, nullptr, nullptr, acl,
                                         nullptr) == ERROR_SUCCESS;
            LocalFree(acl);
        }
    }
    ~DeniedNewFiles() {
        SetNamedSecurityInfoW(const_cast<wchar_t*>(folder_.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr, nullptr);
    }
    DeniedNewFiles(const DeniedNewFiles&) = delete;
    DeniedNewFiles& operator=(const DeniedNewFiles&) = delete;
    bool set() const { return set_; }

  private:
    fs::path folder_;
    bool set_ = false;
};

// A class's shared, read-only install: every player's save goes to their own
// copy, under a lock file of its own beside it; the program's folder gets
// nothing, not even a lock file.
TEST_F(WindowsFilesTest, AReadOnlyProgramFolderGetsNoLockFileThePlayersCopyHasItsOwn) {
    const fs::path program = file(L"share");
    fs::create_directory(program);
    put(program / L"RankingData.dat", "9,\"a\"\r\n");
    const fs::path player = file(L"LocalAppData") / L"Kelvora";
    const DeniedNewFiles readOnly(program);
    ASSERT_TRUE(readOnly.set());
    FoldersOfTheTest folders(program, player);
    const win32::Win32CodePage932 codePage;
    ranking::RankingFiles files(folders.storage, codePage);
    ranking::RankingTable table;
    ranking::Load(table, files);
    fs::current_path(folder_);
    EXPECT_EQ(table.RankScore[1], 9);

    ranking::GameResult game{table, ranking::RankingEntry{20, u"はなこ"}};
    table.RankScore[1] = 20;
    table.RankName[1] = u"はなこ";
    testing_support::FakeDialogs dialogs;
    ranking::SaveRanking(table, game, files, dialogs, u"二酸化炭素");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(fs::is_regular_file(player / L".RankingData.dat.lock"));
    EXPECT_EQ(std::distance(fs::directory_iterator(program), fs::directory_iterator()), 1);
    ranking::RankingTable read;
    ranking::LoadRanking(read, files);
    EXPECT_EQ(read.RankScore[1], 20);
    EXPECT_EQ(read.RankScore[2], 9);
}

struct WindowsMaker {
    static std::unique_ptr<board::DesktopFiles> make(const std::filesystem::path& folder) {
        return std::make_unique<win32::WindowsFiles>(folder, folder / L"player");
    }
};

}  // namespace

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Windows, RankingStorageContract, WindowsMaker);
}  // namespace testing_support
