// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Runs this very program again as a child process with the given arguments
// and gives back what it printed, or nothing when it could not be started or
// did not exit with 0. `spawnNs`, when given, gets the monotonic time just
// before the child was spawned. `quiet` discards the child's stderr.
std::optional<std::string> runSelf(const std::vector<std::string>& arguments, bool quiet,
                                   std::int64_t* spawnNs = nullptr);

}  // namespace bench
