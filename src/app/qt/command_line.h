// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <optional>

// The game's command line, read before any window: it takes no option but
// --help and --version, which answer on the terminal as Linux programs do.
namespace app {

// Nothing to play on when the command line asks something else: the exit
// status after answering it on `out` (--help, --version: 0) or, for
// anything else, after naming the argument not understood and a usage line
// on `err` (2). Nothing when it is empty.
std::optional<int> answerCommandLine(int argc, const char* const* argv, std::FILE* out,
                                     std::FILE* err);

}  // namespace app
