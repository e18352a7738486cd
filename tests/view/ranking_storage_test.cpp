#include "view/ranking_storage.h"

#include <QStandardPaths>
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

TEST(QtRankingStorage, TheProgramFolderIsTheExecutablesOwn) {
    const view::QtRankingStorage storage;
    EXPECT_EQ(std::filesystem::canonical(storage.programFolder()),
              std::filesystem::canonical("/proc/self/exe").parent_path());
}

TEST(QtRankingStorage, ThePlayersFolderIsKelvoraInTheDataHome) {
    const EnvironmentGuard data("XDG_DATA_HOME");
    const view::QtRankingStorage storage;
    ::setenv("XDG_DATA_HOME", "/tmp/kelvora-data-home", 1);
    EXPECT_EQ(storage.playerFolder(), std::filesystem::path("/tmp/kelvora-data-home/kelvora"));
    ::unsetenv("XDG_DATA_HOME");
    const std::filesystem::path home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(storage.playerFolder(), home / ".local/share/kelvora");
    }
}

}  // namespace

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, RankingStorageContract, QtMaker);
}  // namespace testing_support
