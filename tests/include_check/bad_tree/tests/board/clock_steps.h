// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "board/clock.h"
#include "support/qt/board_pixels.h"
