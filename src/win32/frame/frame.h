// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/form_host.h"
#include "frontend/draw_ahead.h"
#include "frontend/form_binding.h"
#include "frontend/tick_schedule.h"
#include "scene/device_geometry.h"
#include "win32/font_cache.h"
#include "win32/fonts.h"
#include "win32/frame/back_buffer.h"
#include "win32/frame/board_painter.h"
#include "win32/frame/controls.h"
#include "win32/handles.h"
#include "win32/wake_timer.h"

namespace win32 {

// How real time reaches the window: the monotonic source and the alarm that
// wakes the window with a posted message. The game's are the performance
// counter and the high-resolution waitable timer; a test gives a virtual
// source and an alarm it fires itself.
struct Timing {
    frontend::MonotonicSource source;
    std::function<std::unique_ptr<frontend::Alarm>(HWND window, UINT message)> makeAlarm;
    // How early the schedule may ask the alarm (TickSchedule's lead): the
    // waitable timer's kMaxLeadNs; none for an alarm that
    // fires on time, such as a test's virtual one.
    std::int64_t maxLeadNs = 0;

    static Timing real();
};

// The game window "二酸化炭素" on the Windows desktop: a fixed client area of
// 924 x 645 of the board's pixels (13860 x 9675 twips) times the monitor's
// scale, following the scale when the window moves to another monitor; on a
// monitor whose area for windows cannot hold that, frame included, the whole
// board is shown uniformly smaller (the fit, decided at each show). Each
// time it is shown (at the start, at "Reset" and when the player plays on)
// it is centred on its monitor's work area, frame included. The board is
// painted into a back buffer, only where the model reports a change, and
// copied to the screen; clicks on it go to the model's click rule in twips,
// the buttons and the time box are real controls on top. Every game handler
// runs on this window's thread: the real-time driver's wake-ups, clicks and
// keys all arrive as its messages, also inside a dialog's modal loop.
// Closing it from its frame closes the game window at once, nothing saved.
class Frame {
  public:
    static constexpr UINT kDrawAheadMessage = kWakeMessage + 1;

    // The board's captions are broken into lines with `metrics`, which
    // outlives the window.
    Frame(HINSTANCE instance, board::FormHost& host, const Fonts& fonts,
          const board::TextMetrics& metrics, Timing timing = Timing::real());
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    HWND handle() const { return window_; }

    // Shows the window centred and starts real time.
    void open();
    // Draws once, ahead of time, the captions the game shows later and the
    // digits of every number the score board and the time box show, in their
    // fonts at the board's scale, so that none is drawn for the first time
    // during a game: one in each turn of the message loop from now on, so
    // that the window stays free for the player meanwhile.
    void drawAheadOfTime(const std::vector<board::LaterCaption>& later);
    // Runs the message loop until the program ends; the exit code.
    static int run();

    // Runs an outside event: the clock catches up with real time first.
    void input(const std::function<void()>& event);

    BoardControls& controls() { return *controls_; }
    // Device pixels to one of the board's pixels (the monitor's DPI / 96).
    double scale() const { return geometry_.scale(); }
    const scene::DeviceGeometry& geometry() const { return geometry_; }
    // The client area's pixels as last painted, for tests and screenshots.
    const BackBuffer& backBuffer() const { return buffer_; }

    // The window has closed for good: by the game, or from its frame.
    std::function<void()> onEnded;

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void drawNextAhead();
    double fitOn(HMONITOR monitor, UINT dpi) const;
    scene::DeviceGeometry geometryFor(UINT dpi, HMONITOR monitor) const;
    // The window's outer size at a scale on a monitor, frame included.
    SIZE outerSizeAt(UINT dpi, HMONITOR monitor) const;
    void applyDpi(UINT dpi, HMONITOR monitor);
    HMONITOR monitor() const;
    SIZE frameSize() const;
    void centre();
    bool fitClient();
    RECT windowRect() const;
    void paint();
    void repaintTwips(const board::RectF& twips);
    void end();

    HINSTANCE instance_;
    board::FormHost& host_;
    FontCache fonts_;
    Timing timing_;
    HWND window_ = nullptr;
    scene::DeviceGeometry geometry_;
    UINT dpi_ = 96;
    std::unique_ptr<BoardControls> controls_;
    std::unique_ptr<frontend::Alarm> alarm_;
    std::optional<frontend::TickSchedule> driver_;
    BackBuffer buffer_;
    BoardPainter painter_;
    std::optional<frontend::FormBinding> binding_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    bool ended_ = false;
    frontend::DrawAhead ahead_;
};

}  // namespace win32
