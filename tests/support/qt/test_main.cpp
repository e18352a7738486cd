// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>

// The tests of the real window need a QApplication, and run without a
// display on a screen that holds the whole window (the build sets the
// offscreen platform for each test; run by hand they get it here too).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", KELVORA_OFFSCREEN);
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // only names: no application needed
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
