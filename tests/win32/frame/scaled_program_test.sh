#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kelvora.exe on a screen of a given size and dots per inch: a Wine session
# of its own (prefix, virtual display, window manager), its system DPI set,
# and the real program's test and the sky's in the window run in it, told the fit it must find (the
# largest whole percent at which the window, frame included, fits). While
# the window is up, the frame the window manager drew around it is looked
# at on the X server: all of it must lie on the screen.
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

# The game window's X window and the frame extents the window manager gave
# it, written down once it has them; then the test may close the window. It
# is looked for as long as the test program runs, however long Wine takes to
# start it (the program itself waits 20 s from its window's showing).
frame="$KELVORA_WINE_DIR/frame.txt"
seen="$KELVORA_WINE_DIR/frame-seen"
KELVORA_TEST_DPI="$dpi" KELVORA_TEST_FIT="$fit" KELVORA_TEST_FRAME_SEEN="$seen" \
  wine "$tests" --gtest_filter='RealProgram.*:ScaledWindow.*' >"$KELVORA_WINE_DIR/test.out" 2>&1 &
program=$!
(
  set +eo pipefail  # nothing found yet is no failure
  while kill -0 "$program" 2>/dev/null; do
    id=$(xwininfo -root -tree 2>/dev/null | grep '"二酸化炭素"' | awk '{print $1}' | head -n 1)
    if [ -n "$id" ] && extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null) &&
      [[ "$extents" == *=* ]]; then
      { xwininfo -id "$id"; echo "$extents"; } >"$frame"
      touch "$seen"
      exit 0
    fi
    sleep 0.05
  done
) &
watcher=$!

status=0
wait "$program" || status=$?
cat "$KELVORA_WINE_DIR/test.out"
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
if [ $status -ne 0 ] && ! grep -q '^\[==========\]' "$KELVORA_WINE_DIR/test.out"; then
  echo "Wine did not start the test program (status $status, nothing from the program)" >&2
fi
if [ ! -s "$frame" ]; then
  echo "the game window never showed framed by the window manager" >&2
  exit 1
fi
value() { sed -n "s/^ *$1: *//p" "$frame" | head -n 1; }
x=$(value 'Absolute upper-left X')
y=$(value 'Absolute upper-left Y')
width=$(value Width)
height=$(value Height)
IFS=', ' read -r left right top bottom < <(sed -n 's/^_NET_FRAME_EXTENTS.*= *//p' "$frame")
screen_width="${screen%x*}"
screen_height="${screen#*x}"
outer="$((x - left)),$((y - top)) to $((x + width + right)),$((y + height + bottom))"
echo "The window manager's frame: $outer on a screen of $screen"
if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] ||
  [ $((x + width + right)) -gt "$screen_width" ] || [ $((y + height + bottom)) -gt "$screen_height" ]; then
  echo "the window's frame does not lie wholly on the screen" >&2
  status=1
fi
exit $status
