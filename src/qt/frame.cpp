// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/frame.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <chrono>

#include "board/layout.h"
#include "qt/board_values.h"
#include "qt/geometry.h"
#include "qt/icon_art.h"
#include "qt/window_frame.h"
#include "scene/window_fit.h"

namespace qt {

Frame::Frame(board::FormHost& host, frontend::MonotonicSource source)
    : host_(host),
      driver_(host, std::move(source)),
      board_(std::make_unique<BoardView>(host, driver_, this)) {
    setWindowTitle(qtText(host.form() ? host.form()->caption() : board::layout::caption()));
    setWindowIcon(qt::windowIcon());
    setFixedSize(kClientWidth, kClientHeight);
    host_.onClosedForGood = [this] { end(); };
    board_->onShownAnew = [this] {
        fitToScreen();
        centre();
    };
}

Frame::~Frame() {
    host_.onClosedForGood = nullptr;
}

void Frame::open() {
    // The native window, not shown yet: the frame it will get is known
    // before it shows (an X11 window manager is asked for it), so that it is
    // fitted and centred once, where it stays.
    create();
    windowHandle()->installEventFilter(this);
    frame_ = frameAheadOfShowing(*windowHandle(), kFrameAnswerBound);
    fitToScreen();
    centre();
    show();
    watchScreen();
    driver_.start();
}

QMargins Frame::frame() const {
    const QWindow* window = windowHandle();
    return window != nullptr && window->isVisible() ? window->frameMargins() : frame_;
}

bool Frame::fitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen) {
        return false;
    }
    const QSize available = screen->availableGeometry().size();
    frame_ = frame();
    const double fit =
        scene::windowFit({{available.width(), available.height()},
                          {frame_.left() + frame_.right(), frame_.top() + frame_.bottom()}});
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
void Frame::watchScreen() {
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
// windows. Placed by its client area, with the frame as last known: where
// the frame is not known yet, a position of the frame would be taken as the
// client area's.
void Frame::centre() {
    if (const QScreen* screen = this->screen()) {
        QRect outer = QRect(pos(), size()).marginsAdded(frame_);
        outer.moveCenter(screen->availableGeometry().center());
        setGeometry(QRect(outer.topLeft() + QPoint(frame_.left(), frame_.top()), size()));
    }
}

// A window manager that did not tell the frame ahead adds it only once the
// window has shown (when it maps it, or later): when it arrives, or changes,
// the fit is decided again with it. Moving the window by its frame changes no
// frame, and no fit.
void Frame::frameMayHaveChanged() {
    if (isVisible() && frame() != frame_) {
        fitToScreen();
        centre();
    }
}

void Frame::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    frameMayHaveChanged();
}

bool Frame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        frameMayHaveChanged();
    }
    return QWidget::eventFilter(watched, event);
}

void Frame::closeEvent(QCloseEvent* event) {
    event->accept();
    // Not handled by the game: the window closes and, not being shown
    // again, the program ends, also while one of its dialogs is open.
    host_.close();
    end();
}

void Frame::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    hide();
    if (onEnded) {
        onEnded();
    }
}

}  // namespace qt
