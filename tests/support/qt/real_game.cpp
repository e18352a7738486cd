// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qt/real_game.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>

namespace whole_game_test {

namespace {

// Sets up the real game on test-owned services and a hand-moved time. The setup reads and points
// into a RealGame still under construction, so random, shell, folder and nowNs must stay declared
// before qt_.
app::QtGameSetup testSetup(RealGame& game, const QString& programFolder) {
    app::QtGameSetup setup;
    setup.programFolder =
        QFile::encodeName(programFolder.isEmpty() ? game.folder.path() : programFolder)
            .toStdString();
    setup.random = &game.random;
    setup.shell = &game.shell;
    setup.homePage = u"https://kelvora.invalid/";
    setup.time = [&game] { return game.nowNs; };
    return setup;
}

}  // namespace

RealGame::RealGame(const QString& programFolder)
    : startFolder(QDir::currentPath()),
      qt_(testSetup(*this, programFolder)),
      clock(qt_.clock()),
      window(qt_.window()) {
    // Load changes the current folder, so startFolder has to be recorded before this.
    qt_.open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&qt_.frame()));
}

RealGame::~RealGame() {
    QDir::setCurrent(startFolder);
}

bool RealGame::wakeAtNextTick() {
    const board::Clock::Ms due = clock.nextDue();
    if (due < 0) {
        return false;
    }
    // Due 50 with an offset of 10'000'000'000 gives 10'050'000'000; max keeps time from running
    // backwards when idle() has already passed that.
    nowNs = std::max(nowNs, qt_.frame().driver().offset() + due * kNsPerMs);
    qt_.frame().driver().wake();
    return true;
}

QByteArray RealGame::rankingBytes() const {
    QFile file(rankingPath());
    // A file that cannot be opened gives the same empty result as an empty one.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

}  // namespace whole_game_test
