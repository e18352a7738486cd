// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/harness.h"

#include <optional>

namespace testing_support {

// Composes the game over the fakes, shows its window and passes time and input on to the window's
// host. Members are built in the header's order: the services exist before the game that receives
// them, and clock, window and files refer into that game.
Harness::Harness() : Harness(app::gameRules()) {}

Harness::Harness(std::vector<game::Rules> rules)
    : desktop(folder.path()),
      storage(desktop, waiting, log),
      game({dialogs, random, shell, metrics, storage, codePage}, u"file:///kelvora/home.html",
           std::move(rules)),
      clock(game.clock),
      window(game.window),
      files(window.rankingFiles()) {
    waiting.whileWaiting = [this](double ms) {
        advanceTo(clock.now() + static_cast<board::Clock::Ms>(ms));
    };
    window.show();
}

void Harness::advance(board::Clock::Ms ms) {
    window.host().advanceTo(clock.now() + ms);
}

void Harness::advanceTo(board::Clock::Ms at) {
    window.host().advanceTo(at);
}

namespace {

// Whether a click at the point reaches the piece: no button or text box there,
// and the piece the front visible label.
bool reaches(board::Form& form, const board::Label& piece, board::PointF point) {
    for (const board::Button* button : {&form.Start, &form.Reset, &form.Command1}) {
        if (button->rect().contains(point)) {
            return false;
        }
    }
    for (const board::TextBox* box : {&form.Time, &form.Text1}) {
        if (box->visible() && box->rect().contains(point)) {
            return false;
        }
    }
    return form.labelAt(point) == &piece;
}

// A point of the piece that a click reaches: its centre, or else the first
// such point on a grid of 30 twips across its box.
std::optional<board::PointF> pointOn(board::Form& form, const board::Label& piece) {
    const board::RectF box = piece.rect();
    if (reaches(form, piece, box.center())) {
        return box.center();
    }
    for (double y = box.top + 15; y < box.top + box.height; y += 30) {
        for (double x = box.left + 15; x < box.left + box.width; x += 30) {
            if (reaches(form, piece, {x, y})) {
                return board::PointF{x, y};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// A mouse click on the board where the piece shows, so that the board's own
// rules decide whether it gets the click (none while a dialog is open).
void Harness::clickPiece(int index) {
    board::FormHost& host = window.host();
    if (!host.isOpen()) {
        return;
    }
    if (const std::optional<board::PointF> point = pointOn(*host.form(), host.form()->Gas[index])) {
        host.clickAt(*point);
    }
}

void Harness::clickAt(double x, double y) {
    window.host().clickAt({x, y});
}

void Harness::clickButton(board::Button board::Form::*button) {
    window.host().clickButton(button);
}

void Harness::type(const std::u16string& text) {
    window.host().typeText(text);
}

std::filesystem::path Harness::rankingPath() const {
    return storage.path();
}

}  // namespace testing_support
