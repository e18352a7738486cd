// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

// Finding the game's dialogs from the tests and the benchmark. The dialogs
// are made on a thread of their own, owned by the game window, so they are
// looked for among all the top-level windows, not the window's thread's.
namespace owned_dialog {

inline std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// A dialog (class #32770) owned by `owner`, shown or not yet, or null.
inline HWND find(HWND owner, bool visible = true) {
    struct Search {
        HWND owner;
        bool visible;
        HWND found;
    } search{owner, visible, nullptr};
    EnumWindows(
        [](HWND candidate, LPARAM data) {
            auto* s = reinterpret_cast<Search*>(data);
            if (GetWindow(candidate, GW_OWNER) == s->owner &&
                (IsWindowVisible(candidate) != FALSE) == s->visible &&
                classOf(candidate) == L"#32770") {
                s->found = candidate;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits until the dialog's thread has handled the `posted` messages posted
// to it so far (or the dialog is gone): a sent message is taken at the next
// turn of the receiving thread's loop, before that turn's posted message, so
// of `posted` + 1 sends the last returns only once all of them were handled.
inline void settle(HWND dialog, int posted) {
    for (int i = 0; i <= posted; ++i) {
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored)) {
            return;  // gone, or not answering
        }
    }
}

}  // namespace owned_dialog
