// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

#include "board/services.h"
#include "support/qt/real_game.h"

namespace whole_game_test {

// How the player plays one game.
struct GameScript {
    int oxygenClicks =
        0;              // "O 2" pieces clicked on purpose; every other click is on carbon dioxide
    int skyClicks = 0;  // clicks on the bare sky, which hit nothing
    board::Clock::Ms holdFirstDialog = 0;  // virtual ms the end's first dialog is left open
    QString name;                          // entered into the name prompt
    int answer = board::AnswerNo;          // to "ゲームを続けますか？"
    bool escapeTheQuestion = false;        // press Escape and close the question before answering
};

struct SeenDialog {
    enum Kind { NamePrompt, Message } kind;
    QString title;
    QString text;
    board::Clock::Ms at;
};

// The board as a new game found it, before "Start".
struct OpeningBoard {
    std::uint64_t generation = 0;
    QString timeShown;  // the real time box
    bool startEnabled = false;
    QString hits, penalties, net;  // Toku(3), Toku(5), Toku(7)
    board::Color earth = 0;
    bool timersOff = false;
    bool bannerShown = false, tipShown = false;
    QByteArray rankingFile;       // RankingData.dat as the window was shown
    std::int16_t firstScore = 0;  // slot 1 of the table the window's Load read
    QString firstName;
};

// The board behind the end's first dialog.
struct EndBoard {
    QString banner;
    board::Color bannerColour = 0;
    bool bannerShown = false, tipShown = false;
    QString tip;
    QString timeShown;  // the real time box
    bool piecesEnabled = true;
    int bannerPixels = 0;  // pixels of the banner's colour in its box, in a grab of the window
    std::int16_t finalScore = 0;
};

// What the player did and saw in one game.
struct GameRecord {
    OpeningBoard opening;
    board::Clock::Ms startedAt = -1;        // virtual time of the click on "Start"
    std::vector<board::Clock::Ms> edTicks;  // when Ed's ticks were due
    int points = 0;                         // earned by the player's own count
    int penalties = 0;
    int hitClicks = 0, missClicks = 0, skyClicks = 0;
    int refusedClicks = 0;  // clicks on shown pieces while a dialog was open
    int ticksInDialogs = 0;
    bool piecesMovedInDialogs = false;
    EndBoard end;
    std::vector<SeenDialog> dialogs;
    bool questionEscaped = false;          // Escape was pressed and the question closed
    bool questionOpenAfterEscape = false;  // and it stayed open, the window too
};

// Plays whole games in the real window with real mouse clicks and real
// dialog answers, one event-loop pass at a time: each pass either answers
// the open dialog or clicks, then moves time on to the next tick. It runs
// inside the dialogs' nested loops too, so the board goes on behind them.
class Player {
  public:
    Player(RealGame& game, std::vector<GameScript> scripts);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Plays until the program ends. False if it did not end in time.
    bool play();
    const std::vector<GameRecord>& games() const { return games_; }

  private:
    void step();
    void beginGame();
    void playStep();
    void atDialog(QWidget& dialog);
    void whileHeld();
    void answer(QWidget& dialog);
    void escapeTheQuestion(QMessageBox& box);
    void endSnapshot();
    void onTick(const board::Timer& timer, board::Clock::Ms due);
    std::optional<int> pieceToClick() const;
    void clickPiece(int piece);
    void clickSky();
    void abort(const QString& why);
    void closeDialogs();

    GameRecord& game() { return games_.back(); }
    // The board as the window shows it: smaller on a small screen.
    const scene::DeviceGeometry& geometry() const { return real_.frame().board().geometry(); }
    const GameScript& script() const { return scripts_[games_.size() - 1]; }

    RealGame& real_;
    std::vector<GameScript> scripts_;
    std::vector<GameRecord> games_;
    std::uint64_t generation_ = 0;  // of the game being played
    board::Clock::Ms nextClickAt_ = 0;
    int oxygenLeft_ = 0, skyLeft_ = 0;
    const QWidget* dialog_ = nullptr;  // the dialog last seen open
    board::Clock::Ms dialogOpenedAt_ = 0;
    std::vector<QPointF> piecesAtDialog_;
    QTimer pump_;
    QTimer giveUp_;
    QTimer closer_;  // only after an abort: closes whatever dialog is left open
    QEventLoop loop_;
    bool done_ = false;
    bool ended_ = false;
    bool aborted_ = false;
};

}  // namespace whole_game_test
