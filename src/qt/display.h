// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Whether the game has a display to open its window on, asked before Qt is
// started: Qt ends a program without one with an abort and advice to
// reinstall it.
namespace qt {

// Empty when there is a display to draw on (or Qt was told outright which
// platform to draw on, as the tests do); else one plain line telling what is
// missing.
std::string missingDisplay();

}  // namespace qt
