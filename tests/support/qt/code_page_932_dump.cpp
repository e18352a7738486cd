// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "qt/code_page_932.h"
#include "support/code_page_932_dump.h"

// The Linux build's code page 932 printed for comparison with the Windows
// build's (tests/win32/compare_code_pages.sh).
int main() {
    testing_support::dumpCodePage932(qt::QtCodePage932(), std::cout);
    return std::cout.good() ? 0 : 1;
}
