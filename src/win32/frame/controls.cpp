// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/frame/controls.h"

#include <commctrl.h>

#include <cmath>
#include <string>

#include "frontend/hosted_controls.h"
#include "win32/frame/pixels.h"
#include "win32/wide.h"
#include "win32/window_text.h"

namespace win32 {
namespace {

constexpr UINT_PTR kSubclassId = 1;
using UniquePen = std::unique_ptr<std::remove_pointer_t<HPEN>, GdiObjectDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
// The board's colours are laid out as Windows' are (0x00BBGGRR).
constexpr COLORREF kCaption = frontend::kButtonCaption;
constexpr COLORREF kGreyCaption = frontend::kDisabledButtonCaption;

// The keys the board's controls take beyond their own: Tab moves the focus
// along the game's order, Enter presses a button as Space does.
LRESULT CALLBACK controlKeys(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
    auto* controls = reinterpret_cast<BoardControls*>(data);
    switch (message) {
        case WM_KEYDOWN:
            if (wParam == VK_TAB) {
                controls->moveFocus(control, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
                return 0;
            }
            if (wParam == VK_RETURN && control != controls->time()) {
                controls->press(control);
                return 0;
            }
            break;
        case WM_CHAR:
            // Already handled as keys: no beep, no tab and no second line in
            // the time box.
            if (wParam == L'\t' || wParam == L'\r' || wParam == L'\n') {
                return 0;
            }
            break;
        case WM_SETFOCUS:
            controls->noteFocus(control);
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(control, controlKeys, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

BoardControls::BoardControls(HWND board, HINSTANCE instance, board::FormHost& host,
                             FontCache& fonts, InputRunner input)
    : board_(board),
      host_(host),
      fonts_(fonts),
      input_(std::move(input)),
      buttons_{{{kStartId, frontend::kHostedButtons[0], nullptr},
                {kResetId, frontend::kHostedButtons[1], nullptr},
                {kHomeId, frontend::kHostedButtons[2], nullptr}}} {
    // Created in the focus order, which is also the order Windows keeps them in.
    // One line, but of the multi-line kind, whose text can be placed in the
    // middle of a box lower than the font's cell.
    time_ = CreateWindowExW(
        0, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_CENTER | ES_AUTOHSCROLL,
        0, 0, 0, 0, board, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTimeId)), instance,
        nullptr);
    SetWindowSubclass(time_, controlKeys, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    for (BoundButton& bound : buttons_) {
        bound.window = CreateWindowExW(
            0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0, 0, board,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(bound.id)), instance, nullptr);
        SetWindowSubclass(bound.window, controlKeys, kSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
    }
    lastFocus_ = time_;
}

BoardControls::~BoardControls() {
    for (const BoundButton& bound : buttons_) {
        RemoveWindowSubclass(bound.window, controlKeys, kSubclassId);
    }
    RemoveWindowSubclass(time_, controlKeys, kSubclassId);
}

HWND BoardControls::button(int id) const {
    for (const BoundButton& bound : buttons_) {
        if (bound.id == id) {
            return bound.window;
        }
    }
    return nullptr;
}

const board::Button* BoardControls::modelButton(int id) const {
    board::Form* form = host_.form();
    if (!form) {
        return nullptr;
    }
    for (const BoundButton& bound : buttons_) {
        if (bound.id == id) {
            return &((*form).*bound.control);
        }
    }
    return nullptr;
}

void BoardControls::bind(board::Form& form) {
    for (const BoundButton& bound : buttons_) {
        SetWindowTextW(bound.window, wide((form.*bound.control).caption()).c_str());
    }
    timeBack_ = form.Time.style().backColor;
    timeBrush_.reset(CreateSolidBrush(timeBack_));
    place(scale_);
    sync();
    lastFocus_ = time_;
    if (GetActiveWindow() == board_) {
        SetFocus(time_);
    }
}

void BoardControls::place(double scale) {
    scale_ = scale;
    board::Form* form = host_.form();
    if (!form) {
        return;
    }
    const auto move = [scale](HWND control, const board::RectF& twips) {
        const RECT box = devicePixels(twips, scale);
        MoveWindow(control, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
    };
    for (const BoundButton& bound : buttons_) {
        const board::Button& button = (*form).*bound.control;
        move(bound.window, button.rect());
        SendMessageW(bound.window, WM_SETFONT,
                     reinterpret_cast<WPARAM>(fonts_.font(button.font(), scale)), TRUE);
    }
    move(time_, form->Time.rect());
    SendMessageW(time_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(fonts_.font(form->Time.style().font, scale)), TRUE);
    centreTimeText();
}

// The text's line in the middle of the box, top to bottom, whatever the
// font's cell, which is taller than the box.
void BoardControls::centreTimeText() {
    RECT client;
    GetClientRect(time_, &client);
    HDC dc = GetDC(time_);
    TEXTMETRICW cell{};
    {
        const SelectedObject font(dc,
                                  reinterpret_cast<HFONT>(SendMessageW(time_, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc, &cell);
    }
    ReleaseDC(time_, dc);
    const LONG top = (client.bottom - cell.tmHeight) / 2;
    RECT line{0, top, client.right, top + cell.tmHeight};
    SendMessageW(time_, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&line));
}

void BoardControls::sync() {
    board::Form* form = host_.form();
    if (!form) {
        return;
    }
    HWND focused = GetFocus();
    for (const BoundButton& bound : buttons_) {
        const bool enabled = ((*form).*bound.control).enabled();
        if ((IsWindowEnabled(bound.window) != FALSE) != enabled) {
            EnableWindow(bound.window, enabled ? TRUE : FALSE);
        }
    }
    const board::TextBox& box = form->Time;
    const std::wstring text = wide(box.text());
    if (shownTime_ != text) {
        syncing_ = true;  // the form has raised its Change event already
        SetWindowTextW(time_, text.c_str());
        syncing_ = false;
        shownTime_ = text;
    }
    if (shownTimeColour_ != box.foreColor()) {
        // The blink: drawn again in the new colour (WM_CTLCOLOREDIT).
        shownTimeColour_ = box.foreColor();
        InvalidateRect(time_, nullptr, TRUE);
    }
    // Only a change of visibility: every call would be a round trip to the
    // window system for each change of the time box.
    if (((GetWindowLongW(time_, GWL_STYLE) & WS_VISIBLE) != 0) != box.visible()) {
        ShowWindow(time_, box.visible() ? SW_SHOWNA : SW_HIDE);
    }
    // A control that loses its focus by being disabled (Start, once pressed)
    // hands it on, as it would to the next control in the order.
    if (focused && !IsWindowEnabled(focused) && GetParent(focused) == board_) {
        moveFocus(focused, 1);
    }
}

bool BoardControls::command(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const auto window = reinterpret_cast<HWND>(lParam);
    if (id == kTimeId && window == time_) {
        if (code == EN_CHANGE && !syncing_) {
            shownTime_ = windowText(time_);
            const std::u16string typed = utf16(shownTime_);
            input_([&] { host_.typeText(typed); });
            sync();  // the form may refuse the text (a dialog is open) or change it
        }
        return true;
    }
    for (const BoundButton& bound : buttons_) {
        if (bound.id == id && bound.window == window) {
            // An owner-drawn button reports the second click of a double
            // click as a double click alone: it is a press all the same.
            if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
                input_([&] { host_.clickButton(bound.control); });
                sync();
            }
            return true;
        }
    }
    return false;
}

void BoardControls::press(HWND button) {
    if (IsWindowEnabled(button)) {
        SendMessageW(board_, WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }
}

bool BoardControls::drawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_BUTTON) {
        return false;
    }
    const board::Button* button = modelButton(static_cast<int>(item.CtlID));
    if (!button) {
        return false;
    }
    drawButton(item, *button);
    return true;
}

// The graphical style: the back colour fills the whole button inside a
// raised edge, sunken while it is held down.
void BoardControls::drawButton(const DRAWITEMSTRUCT& item, const board::Button& button) {
    HDC dc = item.hDC;
    RECT box = item.rcItem;
    const UniqueBrush back(CreateSolidBrush(button.backColor()));
    FillRect(dc, &box, back.get());
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawEdge(dc, &box, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    RECT text = box;
    if (pressed) {
        OffsetRect(&text, 1, 1);
    }
    const SelectedObject font(dc, fonts_.font(button.font(), scale_));
    SetBkMode(dc, TRANSPARENT);
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    SetTextColor(dc, disabled ? kGreyCaption : kCaption);
    const std::wstring caption = wide(button.caption());
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    if ((item.itemState & ODS_FOCUS) != 0) {
        // A dotted rectangle, one pixel on and one off, in the caption's
        // black, which shows on the green and the magenta face alike.
        const int inset = static_cast<int>(std::lround(frontend::kFocusMarkInset * scale_));
        RECT mark = box;
        InflateRect(&mark, -inset, -inset);
        const LOGBRUSH ink{BS_SOLID, kCaption, 0};
        const UniquePen dots(ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &ink, 0, nullptr));
        const SelectedObject pen(dc, dots.get());
        const SelectedObject hollow(dc, GetStockObject(HOLLOW_BRUSH));
        Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
    }
}

HBRUSH BoardControls::colourTime(HDC dc) {
    board::Form* form = host_.form();
    const board::Color fore = form ? form->Time.foreColor() : 0xFF00FF;
    SetTextColor(dc, fore);
    SetBkColor(dc, timeBack_);
    return timeBrush_.get();
}

HWND BoardControls::focusable(HWND control) const {
    return control && IsWindowVisible(control) && IsWindowEnabled(control) ? control : nullptr;
}

void BoardControls::moveFocus(HWND from, int step) {
    const std::array<HWND, frontend::kFocusPlaces> order = {time_, buttons_[0].window,
                                                            buttons_[1].window, buttons_[2].window};
    std::size_t at = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == from) {
            at = i;
        }
    }
    const std::size_t next = frontend::nextInFocusOrder(
        at, step, [&](std::size_t place) { return focusable(order[place]) != nullptr; });
    if (next != at || focusable(from)) {
        SetFocus(order[next]);
    }
}

void BoardControls::noteFocus(HWND control) {
    lastFocus_ = control;
}

void BoardControls::restoreFocus() {
    if (HWND control = focusable(lastFocus_)) {
        SetFocus(control);
    } else if (focusable(time_)) {
        SetFocus(time_);
    } else {
        moveFocus(time_, 1);
    }
}

}  // namespace win32
