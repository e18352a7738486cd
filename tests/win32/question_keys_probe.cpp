// SPDX-License-Identifier: GPL-3.0-or-later
// The game's continue question, really shown and left to the keyboard: a
// window titled "KelvoraOwner" with the program's icon owns it; the
// question, titled "KelvoraQuestion", is asked once for each line read from
// standard input, and each answer is printed on a line of its own ("answer
// 6" for はい, "answer 7" for いいえ) as it comes. The test script presses
// the keys on the X display.
#include <windows.h>

#include <cstdio>

#include "board/services.h"
#include "win32/dialogs.h"
#include "win32/fonts.h"
#include "win32/resource_ids.h"

namespace {

LRESULT CALLBACK ownerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const win32::Fonts fonts(instance);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ownerProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"KelvoraQuestionKeysOwner";
    RegisterClassW(&windowClass);
    const HWND owner =
        CreateWindowExW(0, windowClass.lpszClassName, L"KelvoraOwner", WS_OVERLAPPEDWINDOW, 100,
                        100, 400, 300, nullptr, nullptr, instance, nullptr);
    if (!owner) {
        std::fprintf(stderr, "no window (is there a display?)\n");
        return 1;
    }
    // The program's icon at the system's sizes, as the game window sets it.
    const auto icon = [instance](int metric) {
        const int size = GetSystemMetrics(metric);
        return reinterpret_cast<LPARAM>(
            LoadImageW(instance, MAKEINTRESOURCEW(KELVORA_ICON), IMAGE_ICON, size, size, 0));
    };
    SendMessageW(owner, WM_SETICON, ICON_BIG, icon(SM_CXICON));
    SendMessageW(owner, WM_SETICON, ICON_SMALL, icon(SM_CXSMICON));
    ShowWindow(owner, SW_SHOW);
    win32::Win32Dialogs dialogs(instance, [owner] { return owner; });
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        const int answer = dialogs.message(u"ゲームを続けますか？", board::MessageButtons::YesNo,
                                           u"KelvoraQuestion");
        std::printf("answer %d\n", answer);
        std::fflush(stdout);
    }
    DestroyWindow(owner);
    return 0;
}
