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

#include "app/qt_game.h"
#include "qt/xcb_reply.h"
#include "scene/window_fit.h"
#include "support/fakes.h"

// The real window on a real X server with a real window manager, which
// frames the window only when it maps it: tests/desktop/with_window_manager.sh
// runs this program on a virtual screen of its own under openbox: on 1093 x
// 614 pixels, on 1366 x 768 pixels at 125 % (the same 1093 x 614 logical
// pixels, as a 1366 x 768 laptop has), and on a full HD screen that holds
// the window at its own size. The window, frame included, must lie whole and
// centred on the screen, with the board at the fit for that frame, decided
// before the window first showed: once shown, it never moves or resizes.
namespace window_manager_test {
namespace {

using qt::owned;

// The window as the X server has it, in device pixels.
struct ServerPlace {
    bool viewable = false;
    QRect client;                   // on the root window
    std::optional<QMargins> frame;  // _NET_FRAME_EXTENTS, once the manager set it
    QSize screen;

    QRect outer() const { return client.marginsAdded(frame.value_or(QMargins())); }
    std::string text() const {
        std::ostringstream out;
        out << (viewable ? "shown" : "not shown") << ", client " << client.width() << "x"
            << client.height() << "+" << client.x() << "+" << client.y() << ", frame ";
        if (frame) {
            out << frame->left() << "," << frame->right() << "," << frame->top() << ","
                << frame->bottom();
        } else {
            out << "not told";
        }
        out << ", screen " << screen.width() << "x" << screen.height();
        return out.str();
    }
};

// A connection of the test's own to the display the game uses.
class Server {
  public:
    Server() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~Server() { xcb_disconnect(connection_); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // From now on, the window's changes of place and size and its mapping
    // are queued for this connection too.
    void watch(xcb_window_t window) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        // A round trip: the server has taken the request before the game maps the window.
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    // Each place and size the server gave the window since it was first
    // mapped (from the window manager's own notes, which are on the root
    // window; the server's are relative to the frame), in device pixels;
    // nothing when the mapping itself was never seen.
    std::optional<std::vector<QRect>> placesSinceMapped(xcb_window_t window) {
        std::vector<QRect> places;
        bool mapped = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const std::uint8_t type = event->response_type & 0x7f;
            const bool fromManager = (event->response_type & 0x80) != 0;
            if (type == XCB_MAP_NOTIFY &&
                reinterpret_cast<xcb_map_notify_event_t*>(event)->window == window) {
                mapped = true;
            } else if (type == XCB_CONFIGURE_NOTIFY && mapped) {
                const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                if (configure->window == window) {
                    places.emplace_back(fromManager ? QPoint(configure->x, configure->y) : QPoint(),
                                        QSize(configure->width, configure->height));
                    if (!fromManager) {
                        places.back().moveTopLeft(QPoint(-1, -1));  // a size only
                    }
                }
            }
            std::free(event);
        }
        if (!mapped) {
            return std::nullopt;
        }
        return places;
    }

    ServerPlace place(xcb_window_t window) const {
        ServerPlace place;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        place.screen = QSize(screen->width_in_pixels, screen->height_in_pixels);
        const auto attributes = owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        place.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        const auto geometry = owned(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        const auto origin = owned(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, screen->root, 0, 0),
            nullptr));
        if (geometry && origin) {
            place.client = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        }
        const auto extents = owned(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL,
                             0, 4),
            nullptr));
        if (extents && extents->format == 32 &&
            xcb_get_property_value_length(extents.get()) == 16) {
            const auto* side =
                static_cast<const std::uint32_t*>(xcb_get_property_value(extents.get()));
            place.frame = QMargins(static_cast<int>(side[0]), static_cast<int>(side[2]),
                                   static_cast<int>(side[1]), static_cast<int>(side[3]));
        }
        return place;
    }

  private:
    xcb_atom_t atom(const char* name) const {
        const auto reply = owned(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    xcb_connection_t* connection_;
};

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
        << "runs on a real X server (tests/desktop/with_window_manager.sh)";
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
