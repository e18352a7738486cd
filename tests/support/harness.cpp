// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/harness.h"

namespace testing_support {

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

void Harness::clickPiece(int index) {
    board::FormHost& host = window.host();
    if (host.isOpen() && !host.modal()) {
        host.dispatch([&] { host.form()->Gas[index].click(); });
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
