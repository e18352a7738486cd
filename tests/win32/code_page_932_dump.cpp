// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "support/code_page_932_dump.h"
#include "win32/code_page.h"

// The Windows build's code page 932 printed for comparison with the Linux
// build's (compare_code_pages.sh), with Linux line ends.
int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    testing_support::dumpCodePage932(win32::Win32CodePage932(), std::cout);
    return std::cout.good() ? 0 : 1;
}
