// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "app/wiring.h"
#include "board/clock.h"
#include "board/form.h"
#include "game/game_window.h"
#include "ranking/ranking_file.h"
#include "support/fakes.h"
#include "support/std_desktop_files.h"
#include "support/table_code_page.h"
#include "support/temporary_folder.h"

namespace testing_support {

// The whole game on a virtual clock with fake services: a test can play a
// whole game in a moment, script every draw and dialog answer, and look
// at every control. The ranking file lives in a temporary folder.
class Harness {
  public:
    Harness();
    explicit Harness(std::vector<game::Rules> rules);
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    board::Form& form() { return window.form(); }
    game::GameSettings& settings() { return window.settings; }
    board::Clock::Ms now() const { return clock.now(); }

    void advance(board::Clock::Ms ms);    // runs every tick in the next ms
    void advanceTo(board::Clock::Ms at);  // runs every tick up to that time
    void clickPiece(int index);           // a click on the board where Gas(index) shows
    void clickAt(double x, double y);     // a click on the board at twips x, y
    void clickButton(board::Button board::Form::*button);
    void pressStart() { clickButton(&board::Form::Start); }
    void type(const std::u16string& text);  // the player edits the time box

    std::filesystem::path rankingPath() const;

    // The window's Load event makes the ranking folder current; the test
    // program gets its own current folder back when the harness goes.
    CurrentFolderGuard startFolder;
    ScriptedRandom random;
    FakeDialogs dialogs;
    FixedMetrics metrics;
    RecordingShell shell;
    TemporaryFolder folder;
    StdDesktopFiles desktop;
    FakeWaiting waiting;  // lets the ticks of each wait run
    std::ostringstream log;
    ranking::DesktopRanking storage;
    TableCodePage932 codePage;
    app::Game game;  // composed as the program composes it
    board::Clock& clock;
    game::GameWindow& window;
    ranking::RankingFiles& files;  // the window's own
};

}  // namespace testing_support
