// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/name_prompt.h"

#include "win32/fonts.h"
#include "win32/wide.h"

namespace win32 {
namespace {

// Japanese UI faces, best first: Windows 10 and 11 have the first in every
// language; the others come with Japanese Windows or its supplemental fonts.
constexpr const wchar_t* kFaces[] = {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"VL PGothic",
                                     L"VL Gothic"};

std::wstring dialogFace() {
    for (const wchar_t* face : kFaces) {
        if (japaneseFaceInstalled(face)) {
            return face;
        }
    }
    // The Gothic face the game carries, which the front end adds for itself
    // before any dialog where Windows lacks it: a Windows with no Japanese
    // face at all still shows the prompt and what the player types.
    return Fonts::kLastResort;
}

// Writes a DLGTEMPLATE and its items, WORD by WORD, with the alignment the
// format needs.
class TemplateWriter {
  public:
    explicit TemplateWriter(std::vector<WORD>& out) : out_(out) {}

    void word(WORD value) { out_.push_back(value); }
    void dword(DWORD value) {
        word(LOWORD(value));
        word(HIWORD(value));
    }
    void text(std::wstring_view value) {
        for (const wchar_t c : value) {
            word(static_cast<WORD>(c));
        }
        word(0);
    }
    void alignToDword() {
        if (out_.size() % 2 != 0) {
            word(0);
        }
    }

    // One control: style, box in dialog units, id, a predefined class by its
    // atom (0x0080 button, 0x0081 edit, 0x0082 static) and its text.
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom,
              std::wstring_view caption) {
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
    }

  private:
    std::vector<WORD>& out_;
};

constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;

struct Answer {
    const std::u16string* prompt;
    const std::u16string* title;
    std::u16string name;
};

INT_PTR CALLBACK promptProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto* answer = reinterpret_cast<Answer*>(lParam);
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            SetWindowTextW(dialog, wide(*answer->title).c_str());
            SetDlgItemTextW(dialog, NamePrompt::kPromptId, wide(*answer->prompt).c_str());
            SetFocus(GetDlgItem(dialog, NamePrompt::kEditId));
            return FALSE;  // the focus is set: in the edit box
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                auto* answer = reinterpret_cast<Answer*>(GetWindowLongPtrW(dialog, DWLP_USER));
                HWND edit = GetDlgItem(dialog, NamePrompt::kEditId);
                std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
                typed.resize(static_cast<std::size_t>(
                    GetWindowTextW(edit, typed.data(), static_cast<int>(typed.size()))));
                answer->name = utf16(typed);
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {  // the button, Escape and the close box
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

NamePrompt::NamePrompt(HINSTANCE instance) : instance_(instance), face_(dialogFace()) {
    TemplateWriter out(template_);
    out.dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    out.dword(0);  // extended style
    out.word(4);   // items
    out.word(0);   // x, y: centred by DS_CENTER
    out.word(0);
    out.word(250);  // width and height in dialog units
    out.word(82);
    out.word(0);    // no menu
    out.word(0);    // the dialog class
    out.text(L"");  // the title, set when shown
    out.word(9);    // points
    out.text(face_);
    out.item(SS_LEFT | SS_NOPREFIX, 7, 7, 180, 44, kPromptId, kStatic, L"");
    out.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 193, 7, 50, 14, IDOK, kButton, L"OK");
    out.item(BS_PUSHBUTTON | WS_TABSTOP, 193, 25, 50, 14, IDCANCEL, kButton, L"キャンセル");
    out.item(ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 60, 236, 14, kEditId, kEdit,
             L"");
    warm();
}

// Made once, hidden, and destroyed: what the first dialog of a process loads
// (its font from the face, the controls' classes, their text drawing) is then
// loaded before the end of a game, whose first dialog this usually is and
// whose timers wait while it is built. Under Wine the first one took about
// 30 ms on a busy machine.
void NamePrompt::warm() const {
    const std::u16string none;
    Answer answer{&none, &none, {}};
    HWND dialog = CreateDialogIndirectParamW(
        instance_, reinterpret_cast<const DLGTEMPLATE*>(template_.data()), nullptr, promptProcedure,
        reinterpret_cast<LPARAM>(&answer));
    if (dialog) {
        DestroyWindow(dialog);
    }
}

std::u16string NamePrompt::ask(HWND owner, const std::u16string& prompt,
                               const std::u16string& title) {
    Answer answer{&prompt, &title, {}};
    const INT_PTR result =
        DialogBoxIndirectParamW(instance_, reinterpret_cast<const DLGTEMPLATE*>(template_.data()),
                                owner, promptProcedure, reinterpret_cast<LPARAM>(&answer));
    return result == IDOK ? answer.name : std::u16string();
}

}  // namespace win32
