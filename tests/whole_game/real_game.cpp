/*
 * Runs the game in a shown Qt window on time moved by hand: wakeAtNextTick jumps nowNs to the next
 * due tick and wakes the driver.
 */
#include "real_game.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>

#include "app/wiring.h"

namespace whole_game {

RealGame::RealGame()
    : startFolder(QDir::currentPath()),
      storage(QFile::encodeName(folder.path()).toStdString()),
      window(
          {clock, dialogs, random, shell, metrics, storage, codePage, u"https://kelvora.invalid/"},
          app::gameRules()) {
    window.show();
    frame_ = std::make_unique<view::BoardWindow>(window.host(), [this] { return nowNs; });
    dialogs.setOwner(frame_.get());
    frame_->open();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
}

RealGame::~RealGame() {
    // The frame uses window.host() and reads nowNs, so it goes while both still exist.
    frame_.reset();
    QDir::setCurrent(startFolder);
}

bool RealGame::wakeAtNextTick() {
    const board::Clock::Ms due = clock.nextDue();
    if (due < 0) {
        return false;
    }
    // With offset 0 and due 50, nowNs becomes 50 * kNsPerMs; an overdue tick leaves it unchanged,
    // so time never runs backwards.
    nowNs = std::max(nowNs, frame_->driver().offset() + due * kNsPerMs);
    frame_->driver().wake();
    return true;
}

QByteArray RealGame::rankingBytes() const {
    QFile file(rankingPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

}  // namespace whole_game
