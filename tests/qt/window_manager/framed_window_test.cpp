// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/qt/qt_game.h"
#include "scene/window_fit.h"
#include "support/fakes.h"
#include "x_server.h"

// The real window on a real X server with a real window manager, which
// frames the window only when it maps it: tests/qt/desktop/with_window_manager.sh
// runs this program on a virtual screen of its own under openbox: on 1093 x
// 614 pixels, on 1366 x 768 pixels at 125 % (the same 1093 x 614 logical
// pixels, as a 1366 x 768 laptop has), and on a full HD screen that holds
// the window at its own size. The window, frame included, must lie whole and
// centred on the screen, with the board at the fit for that frame, decided
// before the window first showed: once shown, it never moves or resizes.
namespace window_manager_test {
namespace {

// Whole, framed and centred on the screen, within `tolerance` device pixels.
bool framedWholeAndCentred(const ServerPlace& place, int tolerance) {
    if (!place.viewable || !place.frame || place.frame->top() <= 0) {
        return false;
    }
    const QRect screen(QPoint(0, 0), place.screen);
    const QRect outer = place.outer();
    return screen.contains(outer) &&
           std::abs(outer.center().x() - screen.center().x()) <= tolerance &&
           std::abs(outer.center().y() - screen.center().y()) <= tolerance;
}

TEST(WindowManager, TheWindowFrameIncludedOpensWholeAndCentredAtTheFitForItsFrameAndStays) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on a real X server (tests/qt/desktop/with_window_manager.sh)";
    const Server server;
    ASSERT_TRUE(server.connected());

    QTemporaryDir folder;
    testing_support::ScriptedRandom random;
    testing_support::RecordingShell shell;
    app::QtGameSetup setup;
    setup.programFolder = QFile::encodeName(folder.path()).toStdString();
    setup.random = &random;
    setup.shell = &shell;
    setup.homePage = u"https://kelvora.invalid/";
    app::QtGame game(std::move(setup));
    qt::Frame& frame = game.frame();
    Server watcher;
    ASSERT_TRUE(watcher.connected());
    const auto window = static_cast<xcb_window_t>(frame.winId());
    watcher.watch(window);
    game.open();

    const qreal ratio = frame.devicePixelRatioF();
    // Rounding logical pixels to device ones moves the centre by a pixel or two.
    const int tolerance = static_cast<int>(std::ceil(ratio)) + 1;
    ServerPlace place;
    // Qt hears of the server's changes later, in order: it has heard of the
    // last one when it has the window at the size the server has.
    const auto qtAgrees = [&] {
        return std::abs(place.client.width() - frame.width() * ratio) <= 1.0 &&
               std::abs(place.client.height() - frame.height() * ratio) <= 1.0;
    };
    // The window manager's turn: generous, for a machine under load.
    const bool settled = QTest::qWaitFor(
        [&] {
            place = server.place(window);
            return framedWholeAndCentred(place, tolerance) && qtAgrees();
        },
        20'000);
    ASSERT_TRUE(settled) << "the window did not come up framed, whole and centred on the "
                            "screen within 20 s: "
                         << place.text() << "; Qt has it at " << frame.width() << "x"
                         << frame.height();
    std::cout << "At " << ratio * 100 << " %: " << place.text() << ", frame on the screen "
              << place.outer().width() << "x" << place.outer().height() << "+" << place.outer().x()
              << "+" << place.outer().y() << ", board fit " << frame.board().geometry().fit()
              << "\n";

    // The fit rule, with the frame the manager gave in logical pixels (a
    // fraction counted whole), on the screen's logical area for windows.
    const QSize available = frame.screen()->availableGeometry().size();
    const auto logical = [ratio](int pixels) {
        return static_cast<int>(std::ceil(pixels / ratio - 1e-9));
    };
    const QMargins told = *place.frame;
    const double fit = scene::windowFit({{available.width(), available.height()},
                                         {logical(told.left()) + logical(told.right()),
                                          logical(told.top()) + logical(told.bottom())}});
    EXPECT_DOUBLE_EQ(frame.board().geometry().fit(), fit);
    EXPECT_EQ(frame.size(), frame.board().size());
    // Fitted and centred before it first showed: once mapped, it was never
    // resized or moved (no jump), whatever the screen's size.
    const std::optional<std::vector<QRect>> places = watcher.placesSinceMapped(window);
    ASSERT_TRUE(places) << "the window's mapping was never seen";
    for (const QRect& seen : *places) {
        EXPECT_EQ(seen.size(), place.client.size()) << "resized after it showed";
        if (seen.topLeft() != QPoint(-1, -1)) {
            EXPECT_EQ(seen.topLeft(), place.client.topLeft()) << "moved after it showed";
        }
    }
    // Qt sees the frame the manager gave.
    EXPECT_EQ(frame.frameGeometry().height() - frame.height(),
              static_cast<int>(std::lround((told.top() + told.bottom()) / ratio)));
}

}  // namespace
}  // namespace window_manager_test
