// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/message_dialog.h"

#include <algorithm>
#include <vector>

namespace win32 {
namespace {

// In dialog units: the margins, the gap above the buttons and between
// them, and a button's size.
constexpr short kMargin = 10;
constexpr short kGap = 4;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr WORD kPoints = 9;

DialogTemplate layoutFor(MessageDialog::Buttons buttons, const std::wstring& face) {
    // Sizes and places are given when it is shown, from its text.
    DialogTemplate layout(120, 60, face, kPoints);
    layout.item(SS_LEFT | SS_NOPREFIX, kMargin, kMargin, 10, 10, MessageDialog::kTextId,
                DialogTemplate::kStatic, L"");
    if (buttons == MessageDialog::Buttons::Ok) {
        layout.item(BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, kButtonWidth, kButtonHeight, IDOK,
                    DialogTemplate::kButton, L"OK");
    } else {
        layout.item(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 0, kButtonWidth, kButtonHeight,
                    IDYES, DialogTemplate::kButton, MessageDialog::kYesCaption);
        layout.item(BS_PUSHBUTTON | WS_TABSTOP, 0, 0, kButtonWidth, kButtonHeight, IDNO,
                    DialogTemplate::kButton, MessageDialog::kNoCaption);
    }
    return layout;
}

ModalDialog::Rules rulesFor(MessageDialog::Buttons buttons) {
    if (buttons == MessageDialog::Buttons::Ok) {
        return {[](int) { return IDOK; }, IDOK, true};
    }
    return {[](int command) { return command == IDYES || command == IDNO ? command : 0; }, IDNO,
            false};
}

// The text as measured: a last line break ends the last line, it starts no
// empty one.
std::wstring measured(const std::wstring& text) {
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == L'\r' || text[end - 1] == L'\n')) {
        --end;
    }
    return end == 0 ? std::wstring(L" ") : text.substr(0, end);
}

}  // namespace

MessageDialog::MessageDialog(HINSTANCE instance, Buttons buttons, const std::wstring& face)
    : buttons_(buttons), dialog_(instance, layoutFor(buttons, face), rulesFor(buttons)) {}

int MessageDialog::show(HWND owner, const std::wstring& text, const std::wstring& title) {
    return dialog_.run(
        owner,
        [&](HWND dialog) {
            SetWindowTextW(dialog, title.c_str());
            SetDlgItemTextW(dialog, kTextId, text.c_str());
            return fit(dialog, owner, text);
        },
        buttons_ == Buttons::Ok ? IDOK : IDYES);
}

// Sizes the dialog to its text, measured in the dialog's font at its DPI:
// each line as wide as it is, broken at words only where a line would be
// wider than three quarters of the work area; the buttons centred below.
// Gives the size of the client area.
SIZE MessageDialog::fit(HWND dialog, HWND owner, const std::wstring& text) const {
    RECT units{kMargin, kGap, kButtonWidth, kButtonHeight};
    MapDialogRect(dialog, &units);
    const LONG margin = units.left;
    const LONG gap = units.top;
    const LONG buttonWidth = units.right;
    const LONG buttonHeight = units.bottom;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : dialog, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT frame, client;
    GetWindowRect(dialog, &frame);
    GetClientRect(dialog, &client);
    const LONG frameWidth = (frame.right - frame.left) - client.right;
    const LONG widest =
        std::max<LONG>(buttonWidth, (monitor.rcWork.right - monitor.rcWork.left) * 3 / 4 -
                                        frameWidth - 2 * margin);

    const HWND label = GetDlgItem(dialog, kTextId);
    const std::wstring lines = measured(text);
    const HDC dc = GetDC(label);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    constexpr UINT kMeasure = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT;
    RECT box{0, 0, widest, 0};
    DrawTextW(dc, lines.c_str(), static_cast<int>(lines.size()), &box, kMeasure);
    const bool broken = box.right > widest;
    if (broken) {
        box = {0, 0, widest, 0};
        DrawTextW(dc, lines.c_str(), static_cast<int>(lines.size()), &box, kMeasure | DT_WORDBREAK);
    }
    SelectObject(dc, old);
    ReleaseDC(label, dc);

    // Unbroken, the label draws each line whole, as measured.
    const LONG style = GetWindowLongW(label, GWL_STYLE) & ~SS_TYPEMASK;
    SetWindowLongW(label, GWL_STYLE, style | (broken ? SS_LEFT : SS_LEFTNOWORDWRAP));

    std::vector<HWND> buttons;
    for (const int id : {IDOK, IDYES, IDNO}) {
        if (const HWND button = GetDlgItem(dialog, id)) {
            buttons.push_back(button);
        }
    }
    const auto count = static_cast<LONG>(buttons.size());
    const LONG buttonsWidth = count * buttonWidth + (count - 1) * gap;
    // Never narrower than two buttons, so that the title shows whole.
    const LONG width = std::max({box.right, buttonsWidth, 2 * buttonWidth + gap}) + 2 * margin;
    const LONG top = margin + box.bottom + 2 * gap;
    const LONG height = top + buttonHeight + margin;
    MoveWindow(label, margin, margin, box.right, box.bottom, FALSE);
    LONG x = (width - buttonsWidth) / 2;
    for (const HWND button : buttons) {
        MoveWindow(button, x, top, buttonWidth, buttonHeight, FALSE);
        x += buttonWidth + gap;
    }
    return {width, height};
}

}  // namespace win32
