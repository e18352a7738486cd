/*
 * Checks which folders the Qt ranking storage names, then runs the shared storage contract on it
 * through QtMaker. One test compares the program folder with the running executable's, one sets
 * the two environment variables for each table row and compares the player's folder, and one
 * builds storages over a temporary folder. The guards must exist before the first change to the
 * environment, since they save what they find when constructed and put it back on leaving the
 * test.
 */
#include "view/ranking_storage.h"

#include <cstdlib>

#include "support/ranking_storage_contract.h"

namespace {

struct QtMaker {
    static std::unique_ptr<board::RankingStorage> make(const std::filesystem::path& folder) {
        return std::make_unique<view::QtRankingStorage>(folder);
    }
};

// Puts an environment variable back as it was.
class EnvironmentGuard {
  public:
    explicit EnvironmentGuard(const char* name) : name_(name) {
        // The text is copied because a later setenv may invalidate the pointer getenv returns. A
        // variable set to empty text is saved as empty, while an unset one leaves saved_ without a
        // value, so the destructor can tell them apart.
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
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(QtRankingStorage, TheProgramFolderIsTheExecutablesOwn) {
    const view::QtRankingStorage storage;
    // Both sides are made canonical, so a symbolic link in either path cannot make the same folder
    // compare unequal.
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
TEST(QtRankingStorage, ThePlayersFolderIsKelvoraInTheDataHome) {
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
        EXPECT_EQ(view::QtRankingStorage::playersDataFolder(), std::filesystem::path(c.folder))
            << (c.dataHome ? c.dataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
        // The game's own storage takes it when it starts, and asking makes nothing.
        EXPECT_EQ(view::QtRankingStorage().playerFolder(), std::filesystem::path(c.folder));
    }
}

TEST(QtRankingStorage, AStorageOverAnotherFolderHasNoPlayersFolderUnlessGiven) {
    testing_support::TemporaryFolder folder;
    EXPECT_EQ(view::QtRankingStorage(folder.path()).playerFolder(), std::filesystem::path());
    EXPECT_EQ(view::QtRankingStorage(folder.path(), folder.filePath("player")).playerFolder(),
              folder.filePath("player"));
    // Neither building the storages nor asking for their folders may create anything, the given
    // player folder included.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, RankingStorageContract, QtMaker);
}  // namespace testing_support
