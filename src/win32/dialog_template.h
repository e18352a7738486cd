// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// The face the game's dialogs are set in: a Japanese UI face of Windows, or
// the Gothic face the game carries where Windows has none.
std::wstring dialogFace();

// An in-memory dialog template (DLGTEMPLATE and its items), written WORD by
// WORD with the alignment the format needs. Boxes are in dialog units.
class DialogTemplate {
  public:
    // Predefined control classes, by their atoms.
    static constexpr WORD kButton = 0x0080;
    static constexpr WORD kEdit = 0x0081;
    static constexpr WORD kStatic = 0x0082;

    // A modal frame with a title bar and a close box, hidden until shown, in
    // `face` at `points`; the title is set when shown, the title bar's icon
    // when the window is made (win32::ModalDialog).
    DialogTemplate(short width, short height, const std::wstring& face, WORD points);

    // One control: its style, its box, its id, its class atom and its text.
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom,
              std::wstring_view caption);

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void word(WORD value) { words_.push_back(value); }
    void dword(DWORD value);
    void text(std::wstring_view value);
    void alignToDword();

    std::vector<WORD> words_;
    std::size_t countAt_ = 0;  // where the number of items is written
};

}  // namespace win32
