// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

#include <QMargins>
#include <QRect>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "qt/xcb_reply.h"

// The tests' own connection to the X server the game runs on, to see its
// windows as the server and the window manager have them.
namespace window_manager_test {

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

    xcb_atom_t atom(const char* name) const {
        const auto reply = owned(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::string atomName(xcb_atom_t atom) const {
        const auto reply = owned(
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
        if (!reply) {
            return {};
        }
        return std::string(xcb_get_atom_name_name(reply.get()),
                           static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    }

    // A property of 32-bit values of any type (atoms, cardinals, the Motif
    // hints), empty when the window has none.
    std::vector<std::uint32_t> values(xcb_window_t window, const char* name) const {
        const auto reply = owned(xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
            nullptr));
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return std::vector<std::uint32_t>(first,
                                          first + xcb_get_property_value_length(reply.get()) / 4);
    }

    // The names of the atoms a property lists.
    std::vector<std::string> atomNames(xcb_window_t window, const char* name) const {
        std::vector<std::string> names;
        for (const std::uint32_t each : values(window, name)) {
            names.push_back(atomName(each));
        }
        return names;
    }

    xcb_window_t parent(xcb_window_t window) const {
        const auto tree =
            owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        return tree ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
    }

    std::vector<xcb_window_t> children(xcb_window_t window) const {
        const auto tree =
            owned(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree) {
            return {};
        }
        const xcb_window_t* first = xcb_query_tree_children(tree.get());
        return std::vector<xcb_window_t>(first, first + xcb_query_tree_children_length(tree.get()));
    }

    // A window's box on the screen, whether mapped or not.
    QRect onScreen(xcb_window_t window) const {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const auto geometry = owned(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        const auto origin = owned(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, screen->root, 0, 0),
            nullptr));
        if (!geometry || !origin) {
            return {};
        }
        return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    }

    bool mapped(xcb_window_t window) const {
        const auto attributes = owned(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

  private:
    xcb_connection_t* connection_;
};

}  // namespace window_manager_test
