// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/std_desktop_files.h"

#include "support/ranking_storage_contract.h"

// The storage the core's tests save through keeps the promises of the front
// ends' storage, so what those tests show holds for the game.
namespace {

struct StdMaker {
    static std::unique_ptr<board::DesktopFiles> make(const std::filesystem::path& folder) {
        return std::make_unique<testing_support::StdDesktopFiles>(folder);
    }
};

}  // namespace

namespace testing_support {
INSTANTIATE_TYPED_TEST_SUITE_P(Std, RankingStorageContract, StdMaker);
}  // namespace testing_support
