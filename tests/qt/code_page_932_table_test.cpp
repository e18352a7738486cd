// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/code_page_932.h"
#include "support/code_page_932_cases.h"

// The Linux build's conversion: ICU's Windows-31J through Qt.
TEST(CodePage932Table, TheLinuxBuildWritesAndReadsEveryRowAsTheTableHasIt) {
    testing_support::expectTheCodePage932Table(qt::QtCodePage932());
}
