// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include "app/wiring.h"
#include "board/system_random.h"
#include "frontend/draw_ahead.h"
#include "game/home_page.h"
#include "ranking/ranking_file.h"
#include "win32/code_page.h"
#include "win32/dialogs.h"
#include "win32/event_wait.h"
#include "win32/fonts.h"
#include "win32/frame/frame.h"
#include "win32/shell.h"
#include "win32/text_metrics.h"
#include "win32/windows_files.h"

namespace app {

// The game `二酸化炭素` composed on Windows: the window object on the real
// clock with the system's dialogs, random source, shell and fonts, its
// ranking file and home page beside the program, shown in the Win32 window.
// kelvora.exe and the screenshot tool both start from this.
class Win32Game {
  public:
    explicit Win32Game(HINSTANCE instance)
        : fonts_(instance),
          dialogs_(instance, [this] { return owner(); }),
          metrics_(fonts_),
          storage_(files_, waiting_),
          game_({dialogs_, random_, shell_, metrics_, storage_, codePage_},
                game::homePageAddress(files_.programFolder())),
          board_(instance, shown(game_, metrics_), fonts_, metrics_) {
        made_ = true;
        board_.drawAheadOfTime(captionsShownLater(game_.window.form()));
    }
    Win32Game(const Win32Game&) = delete;
    Win32Game& operator=(const Win32Game&) = delete;

    // The Win32 window; its handle is null when it could not be made.
    win32::Frame& board() { return board_; }
    game::GameWindow& window() { return game_.window; }

  private:
    // The dialogs are owned by the board window once it is there.
    HWND owner() const { return made_ ? board_.handle() : nullptr; }

    // The window object shown, and the texts the game shows later measured
    // before it starts, so that loading their glyphs holds up no tick.
    static board::FormHost& shown(Game& game, const board::TextMetrics& metrics) {
        game.window.show();
        const board::Form& form = game.window.form();
        frontend::measureAhead(metrics, frontend::textsToDrawAhead(form, captionsShownLater(form)));
        return game.window.host();
    }

    // First of all: the dialogs and the shell may ask for their owner as soon
    // as they exist, also while the members after them are still being made
    // (the window object's first show and the board window's creation run
    // game code), so what owner() reads is initialised before any of them.
    bool made_ = false;
    const win32::Fonts fonts_;
    win32::Win32Dialogs dialogs_;
    board::SystemRandom random_;
    win32::Win32Shell shell_;
    const win32::Win32TextMetrics metrics_;
    win32::WindowsFiles files_;
    win32::Win32Waiting waiting_;
    ranking::DesktopRanking storage_;
    const win32::Win32CodePage932 codePage_;
    Game game_;
    win32::Frame board_;
};

}  // namespace app
