// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <chrono>

class QWindow;

// What the window manager's frame adds around a top-level window's client
// area, in the window's logical pixels. An X11 window manager frames a window
// only when it maps it, so a window sized and placed before that would be
// sized for no frame at all; such a manager is asked for the frame ahead
// (_NET_REQUEST_FRAME_EXTENTS), so that the window is fitted and centred
// before it first shows and never jumps once shown.
namespace qt {

// The frame `window` (created, not yet shown) will have. On X11 with a
// window manager that answers the request, its answer, waited for at most
// `bound`; elsewhere, and when no answer came in time, what the platform
// knows now (nothing, on X11: the window is fitted again when its frame
// arrives).
QMargins frameAheadOfShowing(QWindow& window, std::chrono::milliseconds bound);

}  // namespace qt
