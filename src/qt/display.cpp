// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/display.h"

#include <xcb/xcb.h>

#include <QString>
#include <QtGlobal>

namespace qt {

// Returns a message if no display can be reached, otherwise an empty string. A set QT_QPA_PLATFORM
// or WAYLAND_DISPLAY ends the check before any X connection is tried.
std::string missingDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return {};
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return "no display found: start the game in a desktop session (neither DISPLAY nor "
               "WAYLAND_DISPLAY is set)";
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    // Needed after a failure too: xcb_connect() returns an object even then.
    xcb_disconnect(connection);
    if (!reached) {
        return "no display found: cannot reach the X display " +
               qEnvironmentVariable("DISPLAY").toStdString();
    }
    return {};
}

}  // namespace qt
