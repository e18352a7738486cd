// SPDX-License-Identifier: GPL-3.0-or-later
#include <objbase.h>
#include <windows.h>

#include <cstdio>

#include "app/win32/picture.h"
#include "app/win32/win32_game.h"

// A picture of the real game window for the README: the game composed as
// kelvora.exe composes it, shown and painted, then its client area, the
// buttons and the time box included, read back from the screen and written
// as a PNG file.
//   kelvora_screenshot.exe <picture.png>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: kelvora_screenshot <picture.png>\n", stderr);
        return 2;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int result = 1;
    {
        app::Win32Game game(instance);
        win32::Frame& board = game.board();
        if (board.handle()) {
            board.open();
            // Let everything that the showing queued be handled, the
            // controls' own painting included.
            MSG message;
            for (int round = 0; round < 20; ++round) {
                while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
                RedrawWindow(board.handle(), nullptr, nullptr,
                             RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                Sleep(25);
            }
            RECT client;
            GetClientRect(board.handle(), &client);
            app::Picture picture = app::grab(board.handle(), client);
            if (app::writePng(argv[1], picture)) {
                result = 0;
            } else {
                std::fputs("kelvora_screenshot: the picture could not be written\n", stderr);
            }
        }
        game.window().close();
    }
    CoUninitialize();
    return result;
}
