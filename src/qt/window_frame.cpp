// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/window_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "qt/xcb_reply.h"

namespace qt {
namespace {

// The 0 passed for only_if_exists makes the server create an atom it does not know, so
// XCB_ATOM_NONE comes back only when the request itself fails.
xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager lists `wanted` among what it supports.
bool supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t wanted) {
    const xcb_atom_t list = atomNamed(connection, "_NET_SUPPORTED");
    // The length counts 32-bit units, so at most the first 4096 atoms are looked at; one listed
    // beyond them counts as unsupported.
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, list, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == wanted) {
            return true;
        }
    }
    return false;
}

// _NET_FRAME_EXTENTS of the window, in device pixels: left, right, top, bottom.
std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t extents) {
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Until the manager has set the property, the reply has type None, which gives nullopt and
    // lets the caller ask again. Sixteen bytes are the four sides in full, so reading side[0] to
    // side[3] stays inside the data.
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto* side = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // QMargins takes left, top, right, bottom, so the second and third values change places.
    return QMargins(static_cast<int>(side[0]), static_cast<int>(side[2]), static_cast<int>(side[1]),
                    static_cast<int>(side[3]));
}

// Device pixels to the window's logical ones, rounded up: a frame counted a
// fraction too large still fits.
QMargins logical(const QMargins& device, qreal ratio) {
    const auto side = [ratio](int pixels) {
        // At a ratio of 1.5, 30 pixels give 20 and 31 give 21. The small subtraction keeps a
        // quotient that floating point left a hair above a whole number from gaining a pixel.
        return static_cast<int>(std::ceil(pixels / ratio - 1e-9));
    };
    return {side(device.left()), side(device.top()), side(device.right()), side(device.bottom())};
}

}  // namespace

QMargins frameAheadOfShowing(QWindow& window, std::chrono::milliseconds bound) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return window.frameMargins();
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto geometry =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    const xcb_atom_t request = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
    // A manager that does not list the request could leave the loop below to run out its whole
    // bound, so it is not asked.
    if (!geometry || request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !supported(connection, geometry->root, request)) {
        return window.frameMargins();
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // These masks deliver the event to the client that redirects the root's substructure, which is
    // the window manager.
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The manager sets the property on the window when it has handled the
    // request: a round trip to it, which a busy machine may make slow.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The property is read before the clock is checked, so even a bound of zero gets one look. The
    // last sleep and round trip can run a little past the bound, and the calling thread is blocked
    // throughout.
    for (;;) {
        if (const std::optional<QMargins> frame = frameExtents(connection, id, extents)) {
            return logical(*frame, window.devicePixelRatio());
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return window.frameMargins();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace qt
