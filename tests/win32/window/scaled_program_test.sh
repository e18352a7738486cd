#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kelvora.exe on a screen of a given size and dots per inch: a Wine session
# of its own (prefix, virtual display, window manager), its system DPI set,
# and the real program's test run in it, told the fit it must find (the
# largest whole percent at which the window, frame included, fits).
#   scaled_program_test.sh <source tree> <kelvora_win32_board_tests.exe> <dpi> <fit %> [<screen>]
# Wine's set-up is logged in the session and shown when anything fails.
set -euo pipefail
KELVORA_ROOT="$1"
tests="$2"
dpi="$3"
fit="$4"
screen="${5:-1280x1024}"
source "$KELVORA_ROOT/scripts/lib/windows.sh"
kelvora_wine_start "$screen"
if ! wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
  >"$KELVORA_WINE_DIR/reg.log" 2>&1; then
  echo "Wine did not set the system's DPI to $dpi" >&2
  exit 1
fi
# The setting is read when Wine's server starts again.
wineserver -w
status=0
KELVORA_TEST_DPI="$dpi" KELVORA_TEST_FIT="$fit" wine "$tests" --gtest_filter='RealProgram.*' \
  2>&1 | tee "$KELVORA_WINE_DIR/test.out" || status=$?
if [ $status -ne 0 ] && ! grep -q '^\[==========\]' "$KELVORA_WINE_DIR/test.out"; then
  echo "Wine did not start the test program (status $status, nothing from the program)" >&2
fi
exit $status
