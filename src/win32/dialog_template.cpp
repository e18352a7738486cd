// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialog_template.h"

#include "win32/fonts.h"

namespace win32 {
namespace {

// Japanese UI faces, best first: Windows 10 and 11 have the first in every
// language; the others come with Japanese Windows or its supplemental fonts.
constexpr const wchar_t* kFaces[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"VL PGothic",
                                     L"VL Gothic"};

}  // namespace

std::wstring dialogFace() {
    for (const wchar_t* face : kFaces) {
        if (japaneseFaceInstalled(face)) {
            return face;
        }
    }
    // The Gothic face the game carries, which the front end adds for itself
    // before any dialog where Windows lacks it: a Windows with no Japanese
    // face at all still shows the dialogs and what the player types.
    return Fonts::kLastResort;
}

DialogTemplate::DialogTemplate(short width, short height, const std::wstring& face, WORD points) {
    dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    dword(0);  // extended style
    countAt_ = words_.size();
    word(0);  // items, counted as they are added
    word(0);  // x, y: placed when shown
    word(0);
    word(static_cast<WORD>(width));
    word(static_cast<WORD>(height));
    word(0);    // no menu
    word(0);    // the dialog class
    text(L"");  // the title, set when shown
    word(points);
    text(face);
}

void DialogTemplate::item(DWORD style, short x, short y, short cx, short cy, WORD id,
                          WORD classAtom, std::wstring_view caption) {
    alignToDword();
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);  // extended style
    for (const short value : {x, y, cx, cy}) {
        word(static_cast<WORD>(value));
    }
    word(id);
    word(0xFFFF);
    word(classAtom);
    text(caption);
    word(0);  // no creation data
    ++words_[countAt_];
}

void DialogTemplate::dword(DWORD value) {
    word(LOWORD(value));
    word(HIWORD(value));
}

void DialogTemplate::text(std::wstring_view value) {
    for (const wchar_t c : value) {
        word(static_cast<WORD>(c));
    }
    word(0);
}

void DialogTemplate::alignToDword() {
    if (words_.size() % 2 != 0) {
        word(0);
    }
}

}  // namespace win32
