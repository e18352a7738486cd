// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>

#include "app/qt/qt_game.h"
#include "board/clock.h"
#include "game/game_window.h"
#include "qt/frame.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"

namespace whole_game_test {

inline constexpr std::int64_t kNsPerMs = 1'000'000;

// The game composed as the program composes it (app::QtGame): the window
// object with every module, the real Qt window (offscreen) with its
// real-time driver, the real dialogs in Japanese and the real text metrics. Only what would reach
// outside the test is replaced: the shell records, the draws come from a
// fixed sequence, the program's folder is a temporary one, and the driver's
// monotonic time moves only when the test moves it.
class RealGame {
  public:
    // Its program's folder a temporary one of its own, or the one given (two
    // copies of the game sharing one ranking file).
    explicit RealGame(const QString& programFolder = {});
    // The window's Load event makes the program's folder current; the test
    // program gets its own back.
    ~RealGame();
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    board::Form& form() { return window.form(); }
    qt::Frame& frame() { return qt_.frame(); }
    qt::ControlWidgets& controls() { return qt_.frame().board().controls(); }

    // Monotonic time moves on to the clock's next due tick and the driver
    // wakes, as its timer would at that moment. False when no timer runs.
    bool wakeAtNextTick();
    // Real time passes without a wake (the player waiting before "Start").
    void idle(board::Clock::Ms ms) { nowNs += ms * kNsPerMs; }

    QString rankingPath() const { return QFile::decodeName(qt_.ranking().path().c_str()); }
    QByteArray rankingBytes() const;

    QString startFolder;
    std::int64_t nowNs = 10'000'000'000;
    testing_support::ScriptedRandom random;
    testing_support::RecordingShell shell;
    QTemporaryDir folder;

  private:
    app::QtGame qt_;

  public:
    board::Clock& clock;
    game::GameWindow& window;
};

}  // namespace whole_game_test
