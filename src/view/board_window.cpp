// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/board_window.h"

#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

#include "board/layout.h"
#include "scene/window_fit.h"
#include "view/geometry.h"
#include "view/icon_art.h"

namespace view {

BoardWindow::BoardWindow(board::WindowHost& host, frontend::MonotonicSource source)
    : host_(host),
      driver_(host, std::move(source)),
      board_(std::make_unique<BoardView>(host, driver_, this)) {
    setWindowTitle(qtText(host.form() ? host.form()->caption() : board::layout::caption()));
    setWindowIcon(view::windowIcon());
    setFixedSize(kClientWidth, kClientHeight);
    host_.onClosedForGood = [this] { end(); };
    board_->onShownAnew = [this] {
        fitToScreen();
        centre();
    };
}

BoardWindow::~BoardWindow() {
    host_.onClosedForGood = nullptr;
}

void BoardWindow::open() {
    fitToScreen();  // before it shows, so it never shows elsewhere first
    centre();
    show();
    fitToScreen();  // again, now that its frame is known
    centre();
    watchScreen();
    driver_.start();
}

bool BoardWindow::fitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen) {
        return false;
    }
    const QSize available = screen->availableGeometry().size();
    // Until the window is first shown its frame is not known: none is counted.
    const QSize frame = frameGeometry().size() - geometry().size();
    fittedFrame_ = frame;
    const double fit = scene::windowFit(
        {{available.width(), available.height()}, {frame.width(), frame.height()}});
    if (fit == board_->geometry().fit()) {
        return false;
    }
    board_->setFit(fit);
    setFixedSize(board_->size());
    return true;
}

// A change of the screen's area for windows (a panel added, the scale
// changed) or a move to another screen fits the board anew; a window whose
// size changed is centred again, so that it stays on the screen whole.
void BoardWindow::watchScreen() {
    QWindow* window = windowHandle();
    if (!window) {
        return;
    }
    const auto refit = [this] {
        if (fitToScreen()) {
            centre();
        }
    };
    const auto watchArea = [this, refit](QScreen* screen) {
        disconnect(screenArea_);
        if (screen) {
            screenArea_ = connect(screen, &QScreen::availableGeometryChanged, this, refit);
        }
    };
    disconnect(screenMove_);
    screenMove_ =
        connect(window, &QWindow::screenChanged, this, [watchArea, refit](QScreen* screen) {
            watchArea(screen);
            refit();
        });
    watchArea(window->screen());
}

// The whole window, frame included, in the middle of the screen's area for
// windows.
void BoardWindow::centre() {
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());  // a window's position is its frame's
    }
}

// A window manager may add the frame only after the window has shown (X11
// does): when it arrives, or changes, the fit is decided again with it.
// Moving the window by its frame changes no frame, and no fit.
void BoardWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible() && frameGeometry().size() - geometry().size() != fittedFrame_ &&
        fitToScreen()) {
        centre();
    }
}

void BoardWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Not handled by the game: the window closes and, not being shown
    // again, the program ends, also while one of its dialogs is open.
    host_.close();
    end();
}

void BoardWindow::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    hide();
    if (onEnded) {
        onEnded();
    }
}

}  // namespace view
