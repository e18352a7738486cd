// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "board/form_host.h"
#include "qt/board_view.h"
#include "qt/realtime_driver.h"

namespace qt {

// The game window on the desktop: its client area is the board, of a fixed
// size, titled with the form's caption, with the game's icon. Each time the
// window is shown (when the program starts, at "Reset" and when the player
// plays on) it opens centred on its screen, frame included, as a newly
// opened window does. It owns the real-time driver of the window's clock.
// Closing it from its frame closes the window at once, with nothing saved.
//
// A screen whose area for windows cannot hold the window, frame included,
// shows the whole board uniformly smaller, so that the window fits (see
// scene::windowFit); this is decided each time the window is shown and when
// that area changes. A screen that holds it shows it at its own size.
class Frame : public QWidget {
  public:
    explicit Frame(board::FormHost& host,
                   frontend::MonotonicSource source = frontend::steadyNanoseconds);
    ~Frame() override;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Shows the window centred on the screen and starts real time.
    void open();

    BoardView& board() { return *board_; }
    RealTimeDriver& driver() { return driver_; }

    // The window has closed for good: from its frame, or by the game.
    // The program ends here (QCoreApplication::exit leaves nested dialog loops too).
    std::function<void()> onEnded;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The board's fit for the screen the window is on, frame included;
    // true when it changed.
    bool fitToScreen();
    // The frame as the platform knows it once shown, else as told ahead.
    QMargins frame() const;
    void frameMayHaveChanged();
    void watchScreen();
    void centre();
    void end();

    board::FormHost& host_;
    RealTimeDriver driver_;
    // A child widget, destroyed before the driver it uses.
    std::unique_ptr<BoardView> board_;
    // How long the window waits for an X11 window manager that said it
    // would tell the frame ahead: a round trip, long only on a machine under
    // load. Past it the window shows, and is fitted again once its frame
    // arrives.
    static constexpr std::chrono::milliseconds kFrameAnswerBound{5000};
    QMargins frame_;                      // the frame the fit was decided with
    QMetaObject::Connection screenMove_;  // to another screen
    QMetaObject::Connection screenArea_;  // the screen's area for windows
    bool ended_ = false;
};

}  // namespace qt
