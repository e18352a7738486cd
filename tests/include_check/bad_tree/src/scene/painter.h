// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windowsx.h>
#include <vector>

#include "board/clock.h"
