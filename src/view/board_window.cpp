#include "view/board_window.h"

#include <QCloseEvent>
#include <QScreen>

#include "board/layout.h"
#include "view/geometry.h"
#include "view/icon_art.h"

namespace view {

BoardWindow::BoardWindow(board::WindowHost& host, MonotonicSource source)
    : host_(host),
      driver_(host, std::move(source)),
      board_(std::make_unique<BoardView>(host, driver_, this)) {
    setWindowTitle(qtText(host.form() ? host.form()->caption() : board::layout::caption()));
    setWindowIcon(view::windowIcon());
    setFixedSize(kClientWidth, kClientHeight);
    host_.onClosedForGood = [this] { end(); };
    board_->onShownAnew = [this] { centre(); };
}

BoardWindow::~BoardWindow() {
    host_.onClosedForGood = nullptr;
}

void BoardWindow::open() {
    centre();  // before it shows, so it never shows elsewhere first
    show();
    centre();  // again, now that its frame is known
    driver_.start();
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
