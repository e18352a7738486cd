// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include "app/win32/win32_game.h"

// The game `二酸化炭素` on Windows: the window object on the real clock, the
// system's dialogs, random source, shell and fonts, its ranking file and home
// page beside kelvora.exe, shown in the Win32 window. The game runs on this
// one thread, its dialogs included.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    app::Win32Game game(instance);
    win32::Frame& board = game.board();
    if (!board.handle()) {
        return 1;
    }
    board.onEnded = [] { PostQuitMessage(0); };
    board.open();
    return win32::Frame::run();
}
