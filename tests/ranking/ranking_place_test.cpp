// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"
#include "ranking_fixtures.h"
#include "support/fakes.h"
#include "support/std_desktop_files.h"
#include "support/table_code_page.h"

// Which RankingData.dat the game reads and saves: the one beside the program
// where its folder takes new files, else the player's own copy in the
// player's data folder; and the failure message only when no file can be
// saved at all. Each case runs twice: once with the folders and files really
// made read-only (only for an ordinary user: permission bits do not stop
// root), once with a storage that refuses as a read-only folder or file
// would, so that the choice is tested for root as well.
namespace {

using namespace ranking_test;
using testing_support::FakeDialogs;
using testing_support::StdDesktopFiles;
using testing_support::TableCodePage932;
using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

// Permission bits bind this process: the system has them on folders, and
// it is not root.
bool permissionBitsBind() {
    return testing_support::kPosixFiles && !testing_support::runningAsRoot();
}

const std::u16string kTitle = u"二酸化炭素";
const std::u16string kSaveFailed = u"ランキングファイルの保存に失敗しました。";

// Whose file a load read, or where a save landed.
enum class File { None, Beside, Copy };
// The player's data folder ($XDG_DATA_HOME): one files can be made in, one
// that takes none, or none at all (no data folder can be named).
enum class DataHome { Writable, ReadOnly, Missing };

struct PlaceCase {
    const char* name;
    bool folderReadOnly;  // the program's folder
    bool besideFile;      // RankingData.dat beside the program
    bool besideReadOnly;  // that file read-only
    bool copy;            // a player's copy already there
    DataHome dataHome;
    File loads;  // the file the load reads
    File saves;  // where the save lands; None: the failure message
};

const PlaceCase kCases[] = {
    {"WritableFolder", false, true, false, false, DataHome::Writable, File::Beside, File::Beside},
    {"WritableFolderWithoutAFile", false, false, false, false, DataHome::Writable, File::None,
     File::Beside},
    {"WritableFolderLeavesAnOldCopyAlone", false, true, false, true, DataHome::Writable,
     File::Beside, File::Beside},
    {"ReadOnlyFileInAWritableFolder", false, true, true, false, DataHome::Writable, File::Beside,
     File::None},
    {"ReadOnlyFolderWithoutACopy", true, true, false, false, DataHome::Writable, File::Beside,
     File::Copy},
    {"ReadOnlyFolderWithACopy", true, true, false, true, DataHome::Writable, File::Copy,
     File::Copy},
    {"ReadOnlyFolderAndFileWithoutACopy", true, true, true, false, DataHome::Writable, File::Beside,
     File::Copy},
    {"ReadOnlyFolderWithoutAnyFile", true, false, false, false, DataHome::Writable, File::None,
     File::Copy},
    {"NowhereWritable", true, true, false, false, DataHome::ReadOnly, File::Beside, File::None},
    {"ReadOnlyFolderAndNoDataFolder", true, true, false, false, DataHome::Missing, File::Beside,
     File::None},
};

void PrintTo(const PlaceCase& place, std::ostream* out) {
    *out << place.name;
}

enum class Locks { Real, Simulated };

void PrintTo(Locks locks, std::ostream* out) {
    *out << (locks == Locks::Real ? "real permissions" : "simulated locks");
}

// A real storage that also notes every path it is asked about and, for the
// simulated locks, refuses what a read-only folder or file refuses: new
// files in a locked folder (so a save through a new file beside the old one
// too), new folders below it, and replacing a locked file.
class LockingStorage : public board::DesktopFiles {
  public:
    explicit LockingStorage(board::DesktopFiles& real) : real_(real) {}

    std::set<fs::path> lockedFolders, lockedFiles;
    mutable std::vector<fs::path> touched;
    mutable bool askedForPlayerFolder = false;

    fs::path programFolder() const override { return real_.programFolder(); }
    void enterFolder(const fs::path& folder) override {
        touched.push_back(folder);
        real_.enterFolder(folder);
    }
    fs::path playerFolder() const override {
        askedForPlayerFolder = true;
        return real_.playerFolder();
    }
    bool canCreateFilesIn(const fs::path& folder) const override {
        touched.push_back(folder);
        return !lockedFolders.contains(folder) && real_.canCreateFilesIn(folder);
    }
    bool makeFolders(const fs::path& folder) override {
        touched.push_back(folder);
        std::error_code error;
        if (!fs::exists(folder, error)) {
            for (fs::path above = folder.parent_path(); above != above.parent_path();
                 above = above.parent_path()) {
                if (lockedFolders.contains(above)) {
                    return false;
                }
            }
        }
        return real_.makeFolders(folder);
    }
    std::optional<std::string> read(const fs::path& file, std::size_t maxBytes) override {
        touched.push_back(file);
        return real_.read(file, maxBytes);
    }
    std::unique_ptr<board::FileWrite> startWrite(const fs::path& file,
                                                 std::string* failure = nullptr) override {
        touched.push_back(file);
        if (lockedFolders.contains(file.parent_path()) || lockedFiles.contains(file)) {
            return nullptr;
        }
        return real_.startWrite(file, failure);
    }
    board::LockTry tryLock(const fs::path& lockFile) override {
        touched.push_back(lockFile);
        if (lockedFolders.contains(lockFile.parent_path())) {
            return {nullptr, false, "read-only"};
        }
        return real_.tryLock(lockFile);
    }

  private:
    board::DesktopFiles& real_;
};

// Ten records whose first entry names the file it came from.
std::string fileNamed(int score, const std::string& name) {
    return std::to_string(score) + ",\"" + name + "\"\r\n" + repeated("0,\"\"\r\n", 9);
}

const std::string kBesideBytes = fileNamed(30, "beside");
const std::string kCopyBytes = fileNamed(20, "copy");

class RankingPlaceTest : public ::testing::TestWithParam<std::tuple<PlaceCase, Locks>> {
  protected:
    void SetUp() override {
        const bool locking = place().folderReadOnly || place().besideReadOnly ||
                             place().dataHome == DataHome::ReadOnly;
        if (locks() == Locks::Real && locking && !permissionBitsBind()) {
            GTEST_SKIP() << "permission bits do not stop root from writing";
        }
        ASSERT_TRUE(fs::create_directory(dataHome()));
        if (place().besideFile) {
            ASSERT_TRUE(writeBytes(beside(), kBesideBytes));
        }
        if (place().copy) {
            ASSERT_TRUE(fs::create_directory(copy().parent_path()));
            ASSERT_TRUE(writeBytes(copy(), kCopyBytes));
        }
        if (place().besideReadOnly) {
            lockFile(beside());
        }
        if (place().folderReadOnly) {
            lockFolder(program.path());
        }
        if (place().dataHome == DataHome::ReadOnly) {
            lockFolder(dataHome());
        }
    }
    void TearDown() override {
        // Open again whatever was closed, so that the folders can go.
        for (const fs::path& path : reallyLocked_) {
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
        }
    }

    const PlaceCase& place() const { return std::get<0>(GetParam()); }
    Locks locks() const { return std::get<1>(GetParam()); }

    fs::path beside() const { return program.filePath("RankingData.dat"); }
    fs::path dataHome() const { return home.filePath("share"); }
    fs::path copy() const { return dataHome() / "kelvora" / "RankingData.dat"; }
    fs::path playerFolder() const {
        return place().dataHome == DataHome::Missing ? fs::path() : dataHome() / "kelvora";
    }

    void lockFolder(const fs::path& folder) {
        if (locks() == Locks::Real) {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec,
                            fs::perm_options::replace);
            reallyLocked_.push_back(folder);
        } else {
            storage.lockedFolders.insert(folder);
        }
    }
    void lockFile(const fs::path& file) {
        if (locks() == Locks::Real) {
            fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
            reallyLocked_.push_back(file);
        } else {
            storage.lockedFiles.insert(file);
        }
    }

    std::u16string load() {
        RankingTable table = heldTable();
        ranking::LoadRanking(table, files);
        return table.RankName[1];
    }
    void save(const RankingTable& table) { ranking::SaveRanking(table, files, dialogs, kTitle); }

    TemporaryFolder program;
    TemporaryFolder home;
    StdDesktopFiles real{program.path(), playerFolder()};
    LockingStorage storage{real};
    testing_support::FakeWaiting waiting;
    std::ostringstream log;
    ranking::DesktopRanking ranking{storage, waiting, log};
    TableCodePage932 codePage;
    ranking::RankingFiles files{ranking, codePage};
    FakeDialogs dialogs;

  private:
    std::vector<fs::path> reallyLocked_;
};

std::u16string nameFrom(File file) {
    switch (file) {
        case File::Beside:
            return u"beside";
        case File::Copy:
            return u"copy";
        case File::None:
            break;
    }
    return heldTable().RankName[1];
}

TEST_P(RankingPlaceTest, LoadsAndSavesTheFileThePlayerCanKeep) {
    const PlaceCase& c = place();
    EXPECT_EQ(load(), nameFrom(c.loads));
    const fs::path copyPath = playerFolder().empty() ? fs::path() : copy();
    EXPECT_EQ(ranking.savePath(), c.folderReadOnly ? copyPath : beside());

    const RankingTable played = tableOf({{77, u"new"}});
    const std::string playedBytes = fileNamed(77, "new");
    save(played);

    // The message when nothing could be saved, and only then.
    if (c.saves == File::None) {
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, kSaveFailed);
        EXPECT_EQ(dialogs.shown[0].title, kTitle);
        EXPECT_EQ(dialogs.shown[0].buttons, board::MessageButtons::Ok);
    } else {
        EXPECT_TRUE(dialogs.shown.empty());
    }

    // The same bytes wherever they land; every other file as it was.
    EXPECT_EQ(fileBytes(beside()), c.saves == File::Beside ? playedBytes
                                   : c.besideFile          ? kBesideBytes
                                                           : "");
    EXPECT_EQ(fs::exists(beside()), c.besideFile || c.saves == File::Beside);
    EXPECT_EQ(fileBytes(copy()), c.saves == File::Copy ? playedBytes : c.copy ? kCopyBytes : "");
    EXPECT_EQ(fs::exists(copy()), c.copy || c.saves == File::Copy);

    // Nothing left beside either file from the save but the saves' lock
    // file, beside the file the save wrote or tried to write.
    const fs::path lockName = ".RankingData.dat.lock";
    EXPECT_EQ(fs::exists(program.path() / lockName), !c.folderReadOnly);
    if (c.saves == File::Copy) {
        EXPECT_TRUE(fs::exists(dataHome() / "kelvora" / lockName));
    }
    const auto entries = [&](const fs::path& folder) {
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            if (entry.path().filename() != lockName) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    };
    const bool besideThere = c.besideFile || c.saves == File::Beside;
    EXPECT_EQ(entries(program.path()).size(), besideThere ? 1u : 0u);
    if (fs::exists(dataHome() / "kelvora")) {
        EXPECT_EQ(entries(dataHome() / "kelvora"), std::vector<std::string>{"RankingData.dat"});
    }

    // A player's folder made for the copy is the player's alone (on Windows
    // by the access list it takes from the player's own folder above it).
    if (testing_support::kPosixFiles && c.saves == File::Copy && !c.copy) {
        EXPECT_EQ(fs::status(copy().parent_path()).permissions(), fs::perms::owner_all);
    }

    // Where the program's folder takes files, nothing else was looked at.
    if (!c.folderReadOnly) {
        EXPECT_FALSE(storage.askedForPlayerFolder);
        for (const fs::path& path : storage.touched) {
            EXPECT_TRUE(path == program.path() || path.parent_path() == program.path()) << path;
        }
        if (!c.copy) {
            EXPECT_TRUE(fs::is_empty(dataHome()));
        }
    }

    // The next game's load reads what was saved, or the old file again.
    EXPECT_EQ(load(), c.saves != File::None ? u"new" : nameFrom(c.loads));
}

INSTANTIATE_TEST_SUITE_P(Places, RankingPlaceTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Locks::Simulated, Locks::Real)),
                         [](const ::testing::TestParamInfo<RankingPlaceTest::ParamType>& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) == Locks::Real ? "_RealPermissions"
                                                                             : "_Simulated");
                         });

}  // namespace
