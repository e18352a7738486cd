// SPDX-License-Identifier: GPL-3.0-or-later
#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/win32/picture.h"
#include "app/win32/win32_game.h"
#include "board/layout.h"

// A picture of the end's dialogs for the README: the game composed as
// kelvora.exe composes it, its end run with a score on the board, and a
// player who types a name into the prompt; the ranking table is taken from
// the screen over the board, the question after it, and the question is set
// into the picture beside the table before both are answered.
//   kelvora_dialogs_screenshot.exe <picture.png>
namespace {

constexpr UINT_PTR kLookTimer = 1;
constexpr UINT kLookEveryMs = 50;
// How long a dialog is left to paint before it is taken, in looks.
constexpr int kSettleLooks = 8;
// The gap between the table and the question set beside it, in pixels.
constexpr LONG kGap = 24;

std::vector<HWND> shownDialogs() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A window with its frame: under Wine with a window manager, the frame the
// window manager draws lies where Windows would draw its own.
RECT onScreen(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    return box;
}

// The player at the end: looks for the shown dialog every 50 ms, from
// whichever loop is running.
struct Player {
    HWND board = nullptr;
    std::wstring file;
    HWND current = nullptr;
    HWND answered = nullptr;
    int looks = 0;
    std::optional<app::Picture> table;
    POINT tableAt{};
    LONG tableRight = 0;
    bool written = false;

    void look();
};

void Player::look() {
    const std::vector<HWND> shown = shownDialogs();
    if (shown.empty()) {
        return;
    }
    const HWND dialog = shown.front();
    if (dialog != current) {
        current = dialog;
        looks = 0;
    }
    // Each dialog is answered once: the next looks may still find it while
    // its answer is on its way.
    if (dialog == answered || ++looks < kSettleLooks) {
        return;
    }
    answered = dialog;
    if (const HWND edit = GetDlgItem(dialog, win32::NamePrompt::kEditId)) {
        for (const wchar_t c : std::wstring(L"たろう")) {
            PostMessageW(edit, WM_CHAR, c, 1);
        }
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    } else if (GetDlgItem(dialog, IDYES) && table) {
        // The question, set beside the table in the picture of the board.
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const RECT box = onScreen(dialog);
        const app::Picture question = app::grab(nullptr, box);
        app::paste(*table, question, {tableRight + kGap - tableAt.x, box.top - tableAt.y});
        written = app::writePng(file, *table);
        PostMessageW(GetDlgItem(dialog, IDNO), BM_CLICK, 0, 0);
    } else if (const HWND ok = GetDlgItem(dialog, IDOK); ok && !table) {
        // The table, where it shows, taken with the board.
        const RECT area = onScreen(board);
        table = app::grab(nullptr, area);
        tableAt = {area.left, area.top};
        tableRight = onScreen(dialog).right;
        PostMessageW(ok, BM_CLICK, 0, 0);
    }
}

LRESULT CALLBACK playerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kLookTimer) {
        if (auto* player = reinterpret_cast<Player*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            player->look();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Handles what is queued for a moment, painting included.
void settle(HWND board) {
    MSG message;
    for (int round = 0; round < 20; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        RedrawWindow(board, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sleep(25);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: kelvora_dialogs_screenshot <picture.png>\n", stderr);
        return 2;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool written = false;
    {
        app::Win32Game game(instance);
        win32::Frame& board = game.board();
        if (board.handle()) {
            board.open();
            settle(board.handle());
            WNDCLASSW kind{};
            kind.lpfnWndProc = playerProcedure;
            kind.hInstance = instance;
            kind.lpszClassName = L"KelvoraScreenshotPlayer";
            RegisterClassW(&kind);
            const HWND looker = CreateWindowExW(0, kind.lpszClassName, L"", 0, 0, 0, 0, 0,
                                                HWND_MESSAGE, nullptr, instance, nullptr);
            Player player;
            player.board = board.handle();
            player.file = argv[1];
            SetWindowLongPtrW(looker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&player));
            SetTimer(looker, kLookTimer, kLookEveryMs, nullptr);
            // A game of 33 points with 3 oxygen pieces clicked, at its end.
            board::Form& form = game.window().form();
            form.Toku[board::layout::kTokuHits].setCaption(u"33");
            form.Toku[board::layout::kTokuPenalties].setCaption(u"3");
            form.Toku[board::layout::kTokuNetScore].setCaption(u"30");
            form.Ed.onTimer();
            KillTimer(looker, kLookTimer);
            DestroyWindow(looker);
            written = player.written;
        }
        if (game.window().isOpen()) {
            game.window().close();
        }
    }
    CoUninitialize();
    if (!written) {
        std::fputs("kelvora_dialogs_screenshot: the picture could not be written\n", stderr);
    }
    return written ? 0 : 1;
}
