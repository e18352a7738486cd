// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPushButton>

#include "view_fixture.h"

namespace {

using view_test::ShownWindow;

// Each button of the form has its own widget.
TEST(ControlWidgets, FindsTheWidgetOfEachButton) {
    ShownWindow shown;
    qt::ControlWidgets& controls = shown.controls();
    QPushButton& start = controls.button(&board::Form::Start);
    QPushButton& reset = controls.button(&board::Form::Reset);
    QPushButton& homePage = controls.button(&board::Form::Command1);
    EXPECT_EQ(start.text(), QStringLiteral("Start"));
    EXPECT_EQ(reset.text(), QStringLiteral("Reset"));
    EXPECT_EQ(homePage.text(), QStringLiteral("HP"));
}

// A lookup for no button of the form is the caller's fault: it stops with a
// message rather than hand back another button to press.
TEST(ControlWidgetsDeathTest, ALookupForNoButtonStopsWithAMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ShownWindow shown;
    board::Button board::Form::*none = nullptr;
    EXPECT_DEATH(shown.controls().button(none), "no widget for that button");
}

}  // namespace
