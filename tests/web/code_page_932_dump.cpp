// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "support/code_page_932_dump.h"
#include "web/code_page_932.h"

// The web build's code page 932 printed for comparison with the Linux
// build's (compare_code_pages.sh).
int main() {
    testing_support::dumpCodePage932(web::DecoderCodePage932(web::browserDecoderTable()),
                                     std::cout);
    return std::cout.good() ? 0 : 1;
}
