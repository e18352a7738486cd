// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/form.h"
#include "board/form_host.h"
#include "ranking/ranking.h"
#include "ranking/ranking_file.h"

namespace game {

// The window-level variables: they live with the window object, across every
// closing and showing of the window.
struct GameSettings {
    std::int16_t Spd0 = 0, Spd1 = 0, Spd2 = 0, Spd3 = 0;  // edge actor steps, twips per tick
    std::int16_t Wait1 = 0, Wait2 = 0, Wait3 = 0, Wait4 = 0, Wait5 = 0;  // pauses, ms
    std::int16_t Show1 = 0, Show2 = 0, Show3 = 0, Show4 = 0, Show5 = 0;  // flash times, ms
    std::int16_t FinalScore = 0;  // net score taken at the end of a game
    std::int32_t ChantStep = 0;   // the bonus banner's step counter, never reset
};

// What a front end (or a test) hands the game: each service of the platform.
struct Platform {
    board::Dialogs& dialogs;
    board::Random& random;
    board::Shell& shell;
    const board::TextMetrics& metrics;
    board::RankingStorage& storage;      // where RankingData.dat lives
    const board::CodePage932& codePage;  // the names' code page in it
};

// What the window object is handed from outside.
struct Services {
    board::Clock& clock;
    Platform platform;
    std::u16string homePageAddress;
};

class GameWindow;
// A module of the game attaches its handlers to a freshly built form.
using Rules = std::function<void(GameWindow&)>;

// The window object `二酸化炭素`: created once, it lives for the whole
// program. It owns the window-level variables and the ranking table, and
// shows the window: a fresh form from the layout, every module's handlers
// attached, then its Load event.
class GameWindow {
  public:
    GameWindow(Services services, std::vector<Rules> rules);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Builds the window anew and runs its Load event.
    void show();
    // Closes the window: its timers stop at once.
    void close();

    board::FormHost& host() { return host_; }
    // The form on screen. Only valid while the window is open; a handler
    // that opened a dialog must not rely on an earlier reference.
    board::Form& form() { return *host_.form(); }
    bool isOpen() const { return host_.isOpen(); }

    board::Dialogs& dialogs() { return dialogs_; }  // modal to this window
    board::Shell& shell() { return services_.platform.shell; }
    ranking::RankingFiles& rankingFiles() { return rankingFiles_; }
    const ranking::RankingFiles& rankingFiles() const { return rankingFiles_; }
    const std::u16string& homePageAddress() const { return services_.homePageAddress; }

    // Re-seeds the random source with the clock and draws a whole number from 0 to n - 1.
    int randomChoice(int n);

    GameSettings settings;
    ranking::RankingTable ranking;

  private:
    Services services_;
    std::vector<Rules> rules_;
    ranking::RankingFiles rankingFiles_;
    board::FormHost host_;
    board::ModalDialogs dialogs_;
};

}  // namespace game
