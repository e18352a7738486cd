#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's window on a real X server (a virtual one of its own) carries the
# desktop id as both halves of its WM_CLASS, and its icon, as a dock reads them.
#   window_class_test.sh GAME DESKTOP_ID
# Exits 77 (skipped) when Xvfb, xwininfo or xprop is missing.
set -euo pipefail
game="$1"
id="$2"
for tool in Xvfb xwininfo xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed"
    exit 77
  fi
done
export LC_ALL=C.UTF-8

scratch="$(mktemp -d)"
server=""
player=""
cleanup() {
  set +e
  [ -n "$player" ] && kill "$player" 2>/dev/null && wait "$player" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# waitfor SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds.
waitfor() {
  local tries=$(($1 * 10))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# The server writes the number of the display it took, a free one, once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
waitfor 20 grep -q '[0-9]' "$scratch/display" || { cat "$scratch/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"

# The game in a folder of its own, so its ranking file is a scratch one.
mkdir "$scratch/game" "$scratch/runtime"
chmod 700 "$scratch/runtime"
cp "$game" "$scratch/game/"
(cd "$scratch/game" && XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
  exec "./$(basename "$game")" >"$scratch/game.log" 2>&1) &
player=$!

titled() {
  window="$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "二酸化炭素": .*/\1/p' | head -n1)"
  [ -n "$window" ]
}
window=""
waitfor 30 titled || { echo "no window titled 二酸化炭素"; cat "$scratch/game.log"; exit 1; }

status=0
class="$(xprop -id "$window" WM_CLASS)"
echo "$class"
if [ "$class" != "WM_CLASS(STRING) = \"$id\", \"$id\"" ]; then
  echo "expected the window class \"$id\", \"$id\""
  status=1
fi
icon="$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')"
echo "$icon"
if [ "$icon" != "Icon (16 x 12) Icon (32 x 24) Icon (48 x 36) " ]; then
  echo "expected the icon in its three window sizes"
  status=1
fi
exit "$status"
