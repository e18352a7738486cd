#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The continue question answered by real key presses: a Wine session of its
# own (prefix, virtual display, window manager, stopped by their process ids
# when this script ends), the question shown by the probe program when this
# script asks, and keys pressed on the X display with xdotool, as a player's
# keyboard presses them, into whatever window has the focus. Escape first
# each time, which must not answer; then Y, Shift+N, and Tab and Enter (the
# focus moved from はい to いいえ). The dialog's title bar icon, as the window
# manager is given it, is the program's, as its window's is, not Wine's.
#   question_keys_test.sh <source tree> <question_keys_probe.exe>
set -euo pipefail
KELVORA_ROOT="$1"
probe="$2"
source "$KELVORA_ROOT/scripts/lib/windows.sh"
kelvora_wine_start

out="$KELVORA_WINE_DIR/answers.txt"
ask="$KELVORA_WINE_DIR/ask"
: >"$out"
mkfifo "$ask"
exec 4<>"$ask"  # held open for writing, so that the probe's reads wait
wine "$probe" <"$ask" 4>&- >"$out" 2>"$KELVORA_WINE_DIR/probe.log" &
probe_pid=$!
fail() {
  echo "$1" >&2
  echo "answers so far:" >&2
  cat "$out" >&2
  kill "$probe_pid" 2>/dev/null || true
  exit 1
}

# Waits until the command succeeds, while the probe runs, for at most 60 s:
# none of these waits is a measure of anything, only a bound on a failure.
await() {
  local deadline=$((SECONDS + 60))
  until "$@"; do
    if ! kill -0 "$probe_pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
      return 1
    fi
    sleep 0.05
  done
}
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
is_shown() { [ -n "$(shown "$1")" ]; }
is_hidden() { [ -z "$(shown "$1")" ]; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ]; }
answered() { [ "$(grep -c '^answer' "$out" || true)" -ge "$1" ]; }
icon_of() { xprop -id "$1" _NET_WM_ICON | sed 's/^[^=]*=//' | md5sum; }

await is_shown KelvoraOwner || fail "the probe's window never showed"
owner=$(shown KelvoraOwner)
# Each question: the keys pressed, the answer it must give (6 はい, 7 いいえ).
rounds=("Escape y" 6 "Escape shift+n" 7 "Escape Tab Return" 7)
for ((i = 0; i < ${#rounds[@]}; i += 2)); do
  keys="${rounds[i]}"
  expected="${rounds[i + 1]}"
  round=$((i / 2 + 1))
  echo next >&4
  await is_shown KelvoraQuestion || fail "question $round never showed"
  dialog=$(shown KelvoraQuestion)
  # The keys go to the window that has the focus: the dialog, once it has it.
  await is_active "$dialog" || fail "question $round never had the focus"
  if [ "$round" = 1 ]; then
    if ! xprop -id "$owner" _NET_WM_ICON | grep -q =; then
      fail "the probe's window has no icon to compare with"
    fi
    if [ "$(icon_of "$dialog")" != "$(icon_of "$owner")" ]; then
      fail "the question's title bar does not show the program's icon"
    fi
  fi
  # shellcheck disable=SC2086  # the keys, a word each
  xdotool key --delay 50 $keys
  await answered "$round" || fail "question $round, keys '$keys': no answer"
  answer=$(sed -n "${round}s/^answer //p" "$out" | tr -d '\r')
  echo "question $round, keys '$keys': answer $answer"
  [ "$answer" = "$expected" ] || fail "question $round, keys '$keys': answer $answer, not $expected"
  # Answered, the dialog hides; the next question shows it again.
  await is_hidden KelvoraQuestion || fail "question $round stayed on the screen once answered"
done
exec 4>&-  # the end of the probe's input: it ends
status=0
wait "$probe_pid" || status=$?
[ $status -eq 0 ] || fail "the probe ended with status $status"
