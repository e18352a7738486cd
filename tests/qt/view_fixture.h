// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QTest>
#include <cstdint>
#include <memory>

#include "qt/frame.h"
#include "support/harness.h"

namespace view_test {

// The real game window, offscreen, over the harness's window object: fake
// dialogs and random draws, and a monotonic time the test sets.
struct ShownWindow {
    explicit ShownWindow(std::vector<game::Rules> rules = {})
        : harness(std::move(rules)), window(harness.window.host(), [this] { return nowNs; }) {
        window.open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    board::Form& form() { return harness.form(); }
    qt::BoardView& board() { return window.board(); }
    qt::ControlWidgets& controls() { return window.board().controls(); }
    // The window as the player sees it, after the pending repaints.
    QImage grab() {
        QCoreApplication::processEvents();
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::int64_t nowNs = 1'000'000'000;
    testing_support::Harness harness;
    qt::Frame window;
};

inline QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

}  // namespace view_test
