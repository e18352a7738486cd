// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "board/code_page_932.h"

namespace testing_support {

// Prints what a platform's code page 932, under the game's rules, makes of
// the shared table and of every character of the basic plane and every one-
// and two-byte sequence, one line each, in hex. Two builds agree when their
// printouts are equal.
void dumpCodePage932(const board::CodePage932& platform, std::ostream& out);

}  // namespace testing_support
