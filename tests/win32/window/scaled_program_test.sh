#!/bin/bash
# kelvora.exe on a display of 120 dots per inch: a Wine session of its own
# (prefix, virtual display, window manager), its system DPI set to 120, and
# the real program's test run in it, which then expects a client area of
# 1155 x 806.
#   scaled_program_test.sh <source tree> <kelvora_win32_board_tests.exe>
set -eu
KELVORA_ROOT="$1"
tests="$2"
source "$KELVORA_ROOT/scripts/lib/windows.sh"
kelvora_wine_start >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
wineserver -w
KELVORA_TEST_DPI=120 wine "$tests" --gtest_filter='RealProgram.*'
