// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "board/form_host.h"
#include "win32/font_cache.h"
#include "win32/handles.h"

namespace win32 {

// Runs an outside event through the real-time driver (the clock catches up
// first), as the board window does for every click and key.
using InputRunner = std::function<void(const std::function<void()>& event)>;

// The buttons Start, Reset and Command1 ("HP") as real BUTTON controls,
// owner-drawn in their back colours and font (black caption, grey when
// disabled, sunken while pressed, a dotted black focus mark inside the
// border), pressed by a click, Space or Enter; and the time box Time as a
// real EDIT control with centred text in its fore colour on yellow. They are
// kept in step with the open form both ways: the form's changes reach them
// through its surface, their clicks and edits reach the form through the
// host, and every change of the text, by code or typing, raises Change.
// Tab and Shift+Tab move the focus in the order Time, Start, Reset, HP.
class BoardControls {
  public:
    static constexpr int kTimeId = 10;
    static constexpr int kStartId = 11;
    static constexpr int kResetId = 12;
    static constexpr int kHomeId = 13;

    BoardControls(HWND board, HINSTANCE instance, board::FormHost& host, FontCache& fonts,
                  InputRunner input);
    ~BoardControls();
    BoardControls(const BoardControls&) = delete;
    BoardControls& operator=(const BoardControls&) = delete;

    // A freshly built form: the controls take its state and Time the focus.
    void bind(board::Form& form);
    // Places and sizes the controls and sets their fonts for `scale`
    // device pixels to the board's pixel.
    void place(double scale);
    // Takes the state of the open form's buttons and time box.
    void sync();

    // The board window's messages for its controls; each says whether it
    // handled the message.
    bool command(WPARAM wParam, LPARAM lParam);
    bool drawItem(const DRAWITEMSTRUCT& item);
    // WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC of the time box.
    HBRUSH colourTime(HDC dc);

    // The keyboard focus goes back to where it was when the window was
    // last active (Time at first).
    void restoreFocus();
    void noteFocus(HWND control);

    HWND time() const { return time_; }
    HWND button(int id) const;

    // Moves the focus `step` places (1 or -1) along the focus order, to
    // the next control that can take it.
    void moveFocus(HWND from, int step);
    // A key pressed in a button: Enter presses it.
    void press(HWND button);

  private:
    struct BoundButton {
        int id;
        board::Button board::Form::*control;
        HWND window;
    };

    const board::Button* modelButton(int id) const;
    HWND focusable(HWND control) const;
    void drawButton(const DRAWITEMSTRUCT& item, const board::Button& button);
    void centreTimeText();

    HWND board_;
    board::FormHost& host_;
    FontCache& fonts_;
    InputRunner input_;
    double scale_ = 1.0;
    HWND time_ = nullptr;
    std::array<BoundButton, 3> buttons_;
    HWND lastFocus_ = nullptr;
    board::Color timeBack_ = 0x00FFFF;
    std::optional<board::Color> shownTimeColour_;
    // The time box's text as last set or typed: reading it back from the
    // edit control at every change of the board would be a message each.
    std::wstring shownTime_;
    std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter> timeBrush_;
    bool syncing_ = false;
};

}  // namespace win32
