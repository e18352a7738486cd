// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "board/conversions.h"
#include "board/layout.h"
#include "support/win32/board_game.h"
#include "support/win32/window_place.h"
#include "win32/frame/dpi.h"
#include "win32/wide.h"

// The buttons and the time box as the player meets them: real BUTTON and
// EDIT controls on the board, reached with the keyboard in the game's focus
// order, pressed with Enter, typed into, and recoloured by the game; and
// the board repainted only where it changed.
namespace window_test {
namespace {

// Runs the steps one pass each (a step that returns false runs again on the
// next pass, after time moved on), then closes the window from its frame.
bool runSteps(BoardGame& game, std::vector<std::function<bool()>> steps) {
    std::size_t next = 0;
    bool closing = false;
    return game.play(
        [&] {
            UpdateWindow(game.handle());
            if (closing) {
                return true;
            }
            if (next == steps.size()) {
                PostMessageW(game.handle(), WM_CLOSE, 0, 0);
                closing = true;
                return true;
            }
            // What a step posted is handled before time moves on; a step
            // that waits lets it move.
            game.holdTime = steps[next]();
            if (game.holdTime) {
                ++next;
            }
            return true;
        },
        20'000);
}

// A step that posts keys and takes the next pass to see their effect.
std::function<bool()> once(std::function<void()> act) {
    return [act = std::move(act)] {
        act();
        return true;
    };
}

// Pixels of a colour in a control, in its own client coordinates.
int countIn(HWND control, COLORREF colour) {
    RECT box;
    GetClientRect(control, &box);
    return screenPixelsOf(control, box, colour);
}

// The black pixels of the row where the focus mark runs: 3 pixels inside the top edge.
int focusDots(HWND button) {
    RECT box;
    GetClientRect(button, &box);
    return screenPixelsOf(button, {box.left + 4, 3, box.right - 4, 4}, RGB(0, 0, 0));
}

void pressShiftTab(HWND control) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    key(control, VK_TAB);
}

void releaseShift() {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

TEST(BoardControls, TabWalksTheFocusOrderAndTheFocusedButtonShowsItsMark) {
    BoardGame game;
    win32::BoardControls& controls = game.frame->controls();
    const HWND time = controls.time();
    const HWND start = controls.button(win32::BoardControls::kStartId);
    const HWND reset = controls.button(win32::BoardControls::kResetId);
    const HWND home = controls.button(win32::BoardControls::kHomeId);
    std::vector<HWND> focus;
    std::vector<int> dots;
    const auto note = [&] {
        focus.push_back(GetFocus());
        dots.push_back(focusDots(start));
    };
    ASSERT_TRUE(runSteps(game, {
                                   once(note),
                                   once([&] { key(GetFocus(), VK_TAB); }),
                                   once(note),
                                   once([&] { key(GetFocus(), VK_TAB); }),
                                   once(note),
                                   once([&] { key(GetFocus(), VK_TAB); }),
                                   once(note),
                                   once([&] { key(GetFocus(), VK_TAB); }),
                                   once(note),
                                   once([&] { pressShiftTab(GetFocus()); }),
                                   once([&] {
                                       releaseShift();
                                       note();
                                   }),
                               }));
    EXPECT_EQ(focus, (std::vector<HWND>{time, start, reset, home, time, home}));
    // The mark shows on "Start" only while it has the focus.
    EXPECT_EQ(dots[0], 0);
    EXPECT_GT(dots[1], 10);
    EXPECT_EQ(dots[2], 0);
}

TEST(BoardControls, EnterPressesTheFocusedButtonAndStartGreysOnceItIsPressed) {
    BoardGame game;
    win32::BoardControls& controls = game.frame->controls();
    const HWND start = controls.button(win32::BoardControls::kStartId);
    const HWND home = controls.button(win32::BoardControls::kHomeId);
    int greyBefore = -1, greyAfter = -1;
    HWND focusAfterStart = nullptr;
    ASSERT_TRUE(runSteps(game, {
                                   once([&] { greyBefore = countIn(start, RGB(128, 128, 128)); }),
                                   once([&] { SetFocus(home); }),
                                   once([&] { key(home, VK_RETURN); }),
                                   once([&] { SetFocus(start); }),
                                   once([&] { key(start, VK_RETURN); }),
                                   once([&] {
                                       greyAfter = countIn(start, RGB(128, 128, 128));
                                       focusAfterStart = GetFocus();
                                   }),
                               }));
    ASSERT_EQ(game.shell.opened.size(), 1u);
    EXPECT_EQ(game.shell.opened[0], game.window.homePageAddress());
    EXPECT_EQ(greyBefore, 0);
    EXPECT_GT(greyAfter, 30) << "the disabled caption is not grey";
    // Disabled, "Start" hands the focus on to the next in the order.
    EXPECT_EQ(focusAfterStart, controls.button(win32::BoardControls::kResetId));
}

TEST(BoardControls, TypingIntoTheTimeBoxRaisesChangeAndTheBlinkRecoloursIt) {
    BoardGame game;
    win32::BoardControls& controls = game.frame->controls();
    const HWND time = controls.time();
    std::u16string typed;
    double wait1 = 0;
    int magenta = 0, red = 0;
    ASSERT_TRUE(runSteps(
        game, {
                  once([&] { SetFocus(controls.button(win32::BoardControls::kStartId)); }),
                  once([&] { key(controls.button(win32::BoardControls::kStartId), VK_SPACE); }),
                  once([&] {
                      SetFocus(time);
                      SendMessageW(time, EM_SETSEL, 0, -1);
                      type(time, L"9");
                  }),
                  once([&] {
                      typed = game.form().Time.text();
                      wait1 = game.window.settings.Wait1;
                      magenta = countIn(time, RGB(255, 0, 255));
                  }),
                  // The next tick of the blink, 200 ms after "Start", turns it red.
                  [&] { return game.form().Time.foreColor() == 0x0000FF; },
                  once([&] { red = countIn(time, RGB(255, 0, 0)); }),
              }));
    EXPECT_EQ(typed, u"9");
    EXPECT_EQ(wait1, 500);  // the pace change ran: Change was raised
    EXPECT_GT(magenta, 50);
    EXPECT_GT(red, 50);
}

TEST(Frame, RepaintsOnlyTheAreaOfAChange) {
    BoardGame game;
    RECT dirty{};
    RECT client{};
    ASSERT_TRUE(runSteps(game, {
                                   once([&] {
                                       ValidateRect(game.handle(), nullptr);
                                       game.form().Toku[board::layout::kTokuHits].setCaption(u"12");
                                       GetUpdateRect(game.handle(), &dirty, FALSE);
                                       GetClientRect(game.handle(), &client);
                                   }),
                               }));
    // Toku(3) lies at 8040, 1200 twips, 1500 x 405: pixels 536 to 636, 80 to 107.
    EXPECT_GE(dirty.left, 530);
    EXPECT_LE(dirty.right, 642);
    EXPECT_GE(dirty.top, 74);
    EXPECT_LE(dirty.bottom, 113);
    EXPECT_FALSE(IsRectEmpty(&dirty));
}

// The outer size the window asks for at a new scale, as Windows asks it
// before a move to a monitor of that scale.
SIZE askedSize(HWND window, UINT dpi) {
    SIZE size{};
    EXPECT_TRUE(SendMessageW(window, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size)));
    return size;
}

// Moved to a monitor of 120 dots per inch, the window takes the new scale:
// its client area, its controls and its painting grow by 1.25. Windows asks
// first for the window's size at that scale, which is the board's client
// area at 1.25 and the frame at 120, then suggests a place of that size,
// where the window stays.
TEST(Frame, FollowsTheScaleOfTheMonitorItMovesTo) {
    BoardGame game;
    RECT client{}, frame{}, start{};
    SIZE asked{};
    COLORREF earth = 0, startFace = 0;
    int earthCaption = 0;
    ASSERT_TRUE(runSteps(
        game, {
                  once([&] {
                      asked = askedSize(game.handle(), 120);
                      RECT suggested{40, 30, 40 + asked.cx, 30 + asked.cy};
                      SendMessageW(game.handle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                                   reinterpret_cast<LPARAM>(&suggested));
                  }),
                  once([&] {
                      GetClientRect(game.handle(), &client);
                      GetWindowRect(game.handle(), &frame);
                      const HWND button =
                          game.frame->controls().button(win32::BoardControls::kStartId);
                      GetWindowRect(button, &start);
                      MapWindowPoints(nullptr, game.handle(), reinterpret_cast<POINT*>(&start), 2);
                      earth = screenPixel(game.handle(), {594, 258});
                      startFace = screenPixel(game.handle(), {176, 241});
                      earthCaption =
                          screenPixelsOf(game.handle(), {440, 378, 752, 484}, RGB(0, 255, 255));
                  }),
              }));
    const SIZE expected = win32::frameSizeFor(
        {1155, 806}, static_cast<DWORD>(GetWindowLongW(game.handle(), GWL_STYLE)),
        static_cast<DWORD>(GetWindowLongW(game.handle(), GWL_EXSTYLE)), 120);
    EXPECT_EQ(asked.cx, expected.cx);
    EXPECT_EQ(asked.cy, expected.cy);
    EXPECT_EQ(game.frame->scale(), 1.25);
    EXPECT_EQ(client.right, 1155);
    EXPECT_EQ(client.bottom, 806);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 30);
    // Its size is then the client area's and the frame the system really
    // draws: Wine keeps the frame of the system's own scale.
    // "Start" at 2040, 2820 twips, 1155 x 645: 170, 235, 96 x 54 pixels.
    EXPECT_EQ(start.left, 170);
    EXPECT_EQ(start.top, 235);
    EXPECT_EQ(start.right - start.left, 96);
    EXPECT_EQ(start.bottom - start.top, 54);
    EXPECT_EQ(earth, RGB(192, 0, 0)) << std::hex << earth;
    EXPECT_EQ(startFace, RGB(0, 255, 0)) << std::hex << startFace;
    EXPECT_GT(earthCaption, 2500);
}

// Where Windows suggests a place of another size (a system that does not
// ask for the window's own), the window of its own size is centred on the
// suggestion and kept inside the work area of the suggestion's monitor, so
// that it lies on that monitor and no other change of scale follows.
TEST(Frame, OnASuggestionOfAnotherSizeStaysCentredOnItInsideItsMonitor) {
    struct Case {
        const char* what;
        POINT offset;  // of the suggestion's top-left from the work area's
        SIZE grownBy;  // the suggestion's size against the window's own
    };
    const Case cases[] = {
        {"larger, inside the work area", {40, 30}, {40, 20}},
        {"smaller, inside the work area", {100, 80}, {-60, -40}},
        {"larger, beyond the bottom right", {400, 300}, {40, 20}},
        {"larger, beyond the top left", {-300, -200}, {40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardGame game;
        RECT work{}, suggested{}, frame{};
        SIZE own{};
        ASSERT_TRUE(
            runSteps(game, {
                               once([&] {
                                   work = workAreaOf(game.handle());
                                   own = askedSize(game.handle(), 120);
                                   suggested = {work.left + c.offset.x, work.top + c.offset.y,
                                                work.left + c.offset.x + own.cx + c.grownBy.cx,
                                                work.top + c.offset.y + own.cy + c.grownBy.cy};
                                   SendMessageW(game.handle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                                                reinterpret_cast<LPARAM>(&suggested));
                               }),
                               once([&] { GetWindowRect(game.handle(), &frame); }),
                           }));
        EXPECT_EQ(game.frame->scale(), 1.25);
        const LONG centredX = suggested.left + (c.grownBy.cx) / 2;
        const LONG centredY = suggested.top + (c.grownBy.cy) / 2;
        EXPECT_EQ(frame.left, std::clamp(centredX, work.left, work.right - own.cx));
        EXPECT_EQ(frame.top, std::clamp(centredY, work.top, work.bottom - own.cy));
        EXPECT_GE(frame.left, work.left);
        EXPECT_GE(frame.top, work.top);
        EXPECT_LE(frame.right, work.right);
        EXPECT_LE(frame.bottom, work.bottom);
    }
}

// "Reset" during a game closes the window and shows it anew: a fresh board
// waiting for "Start", centred again, the focus in the time box, and the
// ranking file untouched.
TEST(BoardControls, ResetDuringAGameShowsTheWindowAnewWithoutSaving) {
    BoardGame game;
    win32::BoardControls& controls = game.frame->controls();
    const HWND start = controls.button(win32::BoardControls::kStartId);
    const HWND reset = controls.button(win32::BoardControls::kResetId);
    std::uint64_t before = 0, after = 0;
    std::wstring timeShown;
    bool startEnabled = false;
    HWND focus = nullptr;
    RECT frame{};
    ASSERT_TRUE(runSteps(game, {
                                   once([&] { PostMessageW(start, BM_CLICK, 0, 0); }),
                                   // Five seconds into the game.
                                   [&] { return game.now() >= 5000; },
                                   once([&] {
                                       before = game.window.host().generation();
                                       SetWindowPos(game.handle(), nullptr, 3, 4, 0, 0,
                                                    SWP_NOSIZE | SWP_NOZORDER);
                                       SetFocus(reset);
                                       key(reset, VK_SPACE);
                                   }),
                                   once([&] {
                                       after = game.window.host().generation();
                                       timeShown = windowText(controls.time());
                                       startEnabled = IsWindowEnabled(start) != FALSE;
                                       focus = GetFocus();
                                       GetWindowRect(game.handle(), &frame);
                                   }),
                               }));
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(timeShown, win32::wide(board::textOf(board::layout::kRoundSeconds)));
    EXPECT_TRUE(startEnabled);
    EXPECT_EQ(focus, controls.time());
    EXPECT_TRUE(centredInItsWorkArea(game.handle(), frame));
    EXPECT_FALSE(game.rankingBytes().has_value());
}

// Each click of a double click on a button presses it.
TEST(BoardControls, BothClicksOfADoubleClickPressTheButton) {
    BoardGame game;
    const HWND home = game.frame->controls().button(win32::BoardControls::kHomeId);
    ASSERT_TRUE(runSteps(game, {
                                   once([&] {
                                       const LPARAM at = MAKELPARAM(10, 10);
                                       PostMessageW(home, WM_LBUTTONDOWN, MK_LBUTTON, at);
                                       PostMessageW(home, WM_LBUTTONUP, 0, at);
                                       PostMessageW(home, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
                                       PostMessageW(home, WM_LBUTTONUP, 0, at);
                                   }),
                                   once([] {}),
                               }));
    EXPECT_EQ(game.shell.opened.size(), 2u);
}

}  // namespace
}  // namespace window_test
