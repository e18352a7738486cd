// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/linux_files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "qt/code_page_932.h"
#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/ranking_storage_contract.h"
#include "support/text.h"

namespace {

struct QtMaker {
    static std::unique_ptr<board::DesktopFiles> make(const std::filesystem::path& folder) {
        return std::make_unique<qt::LinuxFiles>(folder);
    }
};

// Puts an environment variable back as it was.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            saved_ = value;
        }
    }
    ~EnvironmentGuard() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(LinuxFiles, TheProgramFolderIsTheExecutablesOwn) {
    const qt::LinuxFiles storage;
    EXPECT_EQ(std::filesystem::canonical(storage.programFolder()),
              std::filesystem::canonical("/proc/self/exe").parent_path());
}

struct DataHomeCase {
    const char* dataHome;  // $XDG_DATA_HOME; null: unset
    const char* home;      // $HOME; null: unset
    const char* folder;    // the player's folder; empty: none
};

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; a
// relative value counts as unset, and no home at all names no folder.
TEST(LinuxFiles, ThePlayersFolderIsKelvoraInTheDataHome) {
    const EnvironmentGuard data("XDG_DATA_HOME");
    const EnvironmentGuard home("HOME");
    const DataHomeCase cases[] = {
        {"/tmp/kelvora-data", "/home/p", "/tmp/kelvora-data/kelvora"},
        {"/tmp/kelvora-data/", "/home/p", "/tmp/kelvora-data/kelvora"},
        {nullptr, "/home/p", "/home/p/.local/share/kelvora"},
        {"", "/home/p", "/home/p/.local/share/kelvora"},
        {"relative/data", "/home/p", "/home/p/.local/share/kelvora"},
        {"/tmp/kelvora-data", nullptr, "/tmp/kelvora-data/kelvora"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"relative/data", "relative/home", ""},
    };
    for (const DataHomeCase& c : cases) {
        const auto set = [](const char* name, const char* value) {
            if (value) {
                ::setenv(name, value, 1);
            } else {
                ::unsetenv(name);
            }
        };
        set("XDG_DATA_HOME", c.dataHome);
        set("HOME", c.home);
        EXPECT_EQ(qt::LinuxFiles::playersDataFolder(), std::filesystem::path(c.folder))
            << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
        // The game's own storage takes it when it starts, and asking makes nothing.
        EXPECT_EQ(qt::LinuxFiles().playerFolder(), std::filesystem::path(c.folder));
    }
}

TEST(LinuxFiles, AStorageOverAnotherFolderHasNoPlayersFolderUnlessGiven) {
    testing_support::TemporaryFolder folder;
    EXPECT_EQ(qt::LinuxFiles(folder.path()).playerFolder(), std::filesystem::path());
    EXPECT_EQ(qt::LinuxFiles(folder.path(), folder.filePath("player")).playerFolder(),
              folder.filePath("player"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// The game installed for everyone, through the Linux storage itself: the
// program's folder is read-only, so the save makes the player's folder,
// open to the player alone, and writes the same bytes there through
// QSaveFile; the next load reads that copy, and the folder beside the
// program is left as it was.
TEST(LinuxFiles, AReadOnlyProgramFolderKeepsTheRankingInThePlayersFolder) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop root from writing";
    }
    namespace fs = std::filesystem;
    testing_support::TemporaryFolder program;
    testing_support::TemporaryFolder home;
    const fs::path player = home.filePath("data") / "kelvora";
    ASSERT_TRUE(testing_support::writeBytes(program.filePath("RankingData.dat"), "9,\"old\"\r\n"));
    fs::permissions(program.path(), fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    qt::LinuxFiles linuxFiles(program.path(), player);
    testing_support::FakeWaiting waiting;
    ranking::DesktopRanking storage(linuxFiles, waiting);
    const qt::QtCodePage932 codePage;
    ranking::RankingFiles files(storage, codePage);
    testing_support::FakeDialogs dialogs;

    ranking::RankingTable table;
    ranking::LoadRanking(table, files);
    EXPECT_EQ(table.RankName[1], u"old");
    table.RankScore[1] = 35;
    table.RankName[1] = u"たろう";
    ranking::SaveRanking(table, files, dialogs, u"二酸化炭素");
    fs::permissions(program.path(), fs::perms::owner_all, fs::perm_options::replace);

    EXPECT_TRUE(dialogs.shown.empty());
    std::string expected = testing_support::fromHex("33352C2282BD82EB82A4220D0A");
    for (int slot = 2; slot <= 10; ++slot) {
        expected += "0,\"\"\r\n";
    }
    EXPECT_EQ(testing_support::fileBytes(player / "RankingData.dat"), expected);
    EXPECT_EQ(fs::status(player).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(player.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(testing_support::fileBytes(program.filePath("RankingData.dat")), "9,\"old\"\r\n");
    ranking::RankingTable next;
    fs::permissions(program.path(), fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    ranking::LoadRanking(next, files);
    fs::permissions(program.path(), fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(next.RankName[1], u"たろう");
}

// Loading tells where the ranking lives without making any file there,
// in a folder that takes files and in one that does not.
TEST(LinuxFiles, ALoadCreatesNoFileInTheProgramsFolder) {
    namespace fs = std::filesystem;
    const testing_support::TemporaryFolder program;
    const testing_support::TemporaryFolder data;
    ASSERT_TRUE(testing_support::writeBytes(program.filePath("RankingData.dat"), "7,\"a\"\r\n"));
    const auto names = [&] {
        std::vector<std::string> all;
        for (const fs::directory_entry& entry : fs::directory_iterator(program.path())) {
            all.push_back(entry.path().filename().string());
        }
        std::sort(all.begin(), all.end());
        return all;
    };
    const std::vector<std::string> before = names();
    qt::LinuxFiles linuxFiles(program.path(), data.path() / "kelvora");
    testing_support::FakeWaiting waiting;
    ranking::DesktopRanking storage(linuxFiles, waiting);
    const qt::QtCodePage932 codePage;
    ranking::RankingFiles files(storage, codePage);
    ranking::RankingTable table;
    for (const fs::perms mode :
         {fs::perms::owner_all, fs::perms::owner_read | fs::perms::owner_exec}) {
        fs::permissions(program.path(), mode, fs::perm_options::replace);
        ranking::Load(table, files);
        EXPECT_EQ(table.RankScore[1], 7);
    }
    fs::permissions(program.path(), fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(fs::is_empty(data.path()));
}

}  // namespace

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, RankingStorageContract, QtMaker);
}  // namespace testing_support
