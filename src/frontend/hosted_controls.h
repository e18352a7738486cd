// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "board/controls.h"
#include "board/form.h"

// The controls that every front end hosts as the platform's own widgets over
// the board (focus, typing, input methods and accessibility come with them):
// the time box and the three buttons. Text1 stays hidden and has none. Their
// places, captions, colours and faces are the model's; what is decided here
// is which they are, their focus order and how a focused button shows it.
namespace frontend {

// The buttons, in the focus order: Start, Reset, HP.
inline constexpr std::array<board::Button board::Form::*, 3> kHostedButtons = {
    &board::Form::Start, &board::Form::Reset, &board::Form::Command1};

// The focus order: the time box first (it has the focus when the window
// opens), then the buttons. Place 0 is the time box, place k the button
// kHostedButtons[k - 1].
inline constexpr std::size_t kFocusPlaces = 1 + kHostedButtons.size();

// The place `step` places (1 or -1) along the focus order from `from`, going
// round, skipping the places that cannot take the focus now (disabled or
// hidden); `from` itself when no other can.
std::size_t nextInFocusOrder(std::size_t from, int step,
                             const std::function<bool(std::size_t place)>& canTakeFocus);

// A focused button shows a dotted rectangle, one pixel on and one off, in
// its caption's black (which shows on the green and the magenta face alike),
// this many of the board's pixels inside its edge: its border and one more.
inline constexpr int kFocusMarkInset = 3;
inline constexpr board::Color kButtonCaption = 0x000000;
inline constexpr board::Color kDisabledButtonCaption = 0x808080;

}  // namespace frontend
