// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "board/services.h"
#include "real_window.h"
#include "support/scripted_player.h"

namespace bench {

// How the scripted player answers the end of the game, in real milliseconds.
struct PlayerScript {
    QString name = QStringLiteral(u"ベンチ");
    int answer = board::AnswerNo;
    // How long after it opens each of the end's dialogs is answered.
    testing_support::DialogHolds holds{500, 300};
    bool onlyCarbon = false;  // leave the "O 2" pieces alone, so the score reaches the ranking
};

// Plays the real window in real time as a player would: a real mouse click
// on "Start", then one every 250 ms on a piece that is out (any, or only the
// carbon dioxide ones), and at the end the name typed and every dialog
// answered. Its own timers are the only ones it adds to the program's: the
// click every 250 ms and, once the end has begun, a look for the next dialog
// every 20 ms.
class RealPlayer {
  public:
    RealPlayer(RealWindow& real, PlayerScript script);
    RealPlayer(const RealPlayer&) = delete;
    RealPlayer& operator=(const RealPlayer&) = delete;

    // Presses "Start" now.
    void start();
    // The end of the game has begun: its dialogs are coming. Only the first
    // call counts.
    void endBegan();

    // Steady nanoseconds just before the click on "Start".
    std::int64_t startedNs() const { return startedNs_; }
    int clicks() const { return clicks_; }
    int dialogsSeen() const { return dialogs_; }

    // A dialog of the end has opened (the first is number 0).
    std::function<void(int dialog)> onDialog;

  private:
    void clickAPieceThatIsOut();
    void lookForDialog();
    void answer();

    RealWindow& real_;
    PlayerScript script_;
    QTimer clicker_;
    QTimer looker_;
    QTimer answerer_;
    std::int64_t startedNs_ = -1;
    int clicks_ = 0;
    int dialogs_ = 0;
    bool endBegan_ = false;
};

}  // namespace bench
