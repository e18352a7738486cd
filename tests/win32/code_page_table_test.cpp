// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/code_page_932_cases.h"
#include "win32/code_page.h"

// The Windows build's conversion: the system's code page 932.
TEST(CodePage932Table, TheWindowsBuildWritesAndReadsEveryRowAsTheTableHasIt) {
    testing_support::expectTheCodePage932Table(win32::Win32CodePage932());
}
