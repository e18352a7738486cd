// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "app/windows/end_texts.h"
#include "app/wiring.h"
#include "board/system_random.h"
#include "win32/code_page.h"
#include "win32/dialogs.h"
#include "win32/fonts.h"
#include "win32/ranking_storage.h"
#include "win32/shell.h"
#include "win32/text_metrics.h"
#include "win32/window/board_window.h"

// The game `二酸化炭素` on Windows: the window object on the real clock, the
// system's dialogs, random source, shell and fonts, its ranking file and home
// page beside kelvora.exe, shown in the Win32 window. Everything runs on this
// one thread.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const win32::Fonts fonts(instance);
    win32::BoardWindow* frame = nullptr;
    const auto owner = [&frame] { return frame ? frame->handle() : nullptr; };
    win32::Win32Dialogs dialogs(instance, owner);
    board::SystemRandom random;
    win32::Win32Shell shell(owner);
    const win32::Win32TextMetrics metrics(fonts);
    win32::Win32RankingStorage storage;
    const win32::Win32CodePage932 codePage;
    app::Game game({dialogs, random, shell, metrics, storage, codePage});
    game.window.show();
    app::measureTheEndsTexts(metrics, game.window.form());
    win32::BoardWindow board(instance, game.window.host(), fonts, metrics);
    if (!board.handle()) {
        return 1;
    }
    frame = &board;
    board.onEnded = [] { PostQuitMessage(0); };
    board.open();
    return win32::BoardWindow::run();
}
