// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

// Finding the game's dialogs from the tests and the benchmark, which look
// from threads of their own. A dialog is owned by the game window only while
// it is shown (between showings it is hidden and owned by no window), so it
// is looked for among all the top-level windows by its owner.
namespace owned_dialog {

inline std::wstring classOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// A dialog (class #32770) owned by `owner`, shown or hidden, or null.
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

// Waits until the dialog's thread (the game window's) has handled the
// `posted` messages posted to it so far (or the dialog is gone): a sent
// message is taken at the next turn of the receiving thread's loop, before
// that turn's posted message, so of `posted` + 1 sends the last returns only
// once all of them were handled.
inline void settle(HWND dialog, int posted) {
    for (int i = 0; i <= posted; ++i) {
        DWORD_PTR ignored = 0;
        if (!SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored)) {
            return;  // gone, or not answering
        }
    }
}

// How many characters of `text` the font of `control` has no glyph for: a
// dialog set in a face without Japanese shows empty boxes for them.
inline int missingGlyphs(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    std::wstring shown;
    for (const wchar_t c : text) {
        if (c != L'\r' && c != L'\n' && c != L' ') {
            shown.push_back(c);
        }
    }
    std::basic_string<WORD> glyphs(shown.size(), 0);
    int missing = 0;
    if (GetGlyphIndicesW(dc, shown.c_str(), static_cast<int>(shown.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
        missing = static_cast<int>(shown.size());
    } else {
        for (const WORD glyph : glyphs) {
            missing += glyph == 0xFFFF ? 1 : 0;
        }
    }
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return missing;
}

// The face `control` is drawn in: its font's face as Windows found it, which
// is another face where the one asked for is missing.
inline std::wstring drawnFace(HWND control) {
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return face;
}

// Whether a face is one of the Japanese UI faces the dialogs may be set in.
inline bool isJapaneseUiFace(const std::wstring& face) {
    for (const wchar_t* japanese :
         {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"VL PGothic", L"VL Gothic"}) {
        if (face == japanese) {
            return true;
        }
    }
    return false;
}

}  // namespace owned_dialog
