// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/win32/win32_game.h"
#include "board/clock.h"
