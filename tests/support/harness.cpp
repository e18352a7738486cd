#include "support/harness.h"

#include <QDir>

#include "app/wiring.h"

namespace testing_support {

Harness::Harness() : Harness(app::gameRules()) {}

Harness::Harness(std::vector<game::Rules> rules)
    : startFolder(QDir::currentPath()),
      files(folder.path()),
      window(game::Services{clock, dialogs, random, shell, metrics, files,
                            QStringLiteral("file:///kelvora/home.html")},
             std::move(rules)) {
    window.show();
}

Harness::~Harness() {
    QDir::setCurrent(startFolder);
}

void Harness::advance(board::Clock::Ms ms) {
    window.host().advanceTo(clock.now() + ms);
}

void Harness::advanceTo(board::Clock::Ms at) {
    window.host().advanceTo(at);
}

void Harness::clickPiece(int index) {
    board::WindowHost& host = window.host();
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

void Harness::type(const QString& text) {
    window.host().typeText(text);
}

QString Harness::rankingPath() const {
    return folder.filePath(QStringLiteral("RankingData.dat"));
}

}  // namespace testing_support
