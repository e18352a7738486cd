#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kelvora.exe on a display of 120 or 144 dots per inch: a Wine session of its
# own (prefix, virtual display of 1280 x 1024, window manager), its system
# DPI set, and the real program's test run in it. At 120 the window fits at
# 1.25 times its size; at 144 it does not, and the board is shown smaller.
#   scaled_program_test.sh <source tree> <kelvora_win32_board_tests.exe> <dpi> <fit %>
set -eu
KELVORA_ROOT="$1"
tests="$2"
source "$KELVORA_ROOT/scripts/lib/windows.sh"
kelvora_wine_start >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$3" /f >/dev/null 2>&1
wineserver -w
KELVORA_TEST_DPI="$3" KELVORA_TEST_FIT="$4" wine "$tests" --gtest_filter='RealProgram.*'
