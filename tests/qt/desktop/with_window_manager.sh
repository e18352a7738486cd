#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program on a virtual X screen of its own under the openbox window
# manager, both started here and stopped by their process ids whatever happens.
#   with_window_manager.sh WIDTHxHEIGHT SCALE PROGRAM [ARGUMENTS...]
# SCALE is Qt's scale factor (1, or 1.25 for a screen at 125 %). Exits 77
# (skipped) when Xvfb or openbox is missing.
set -euo pipefail
size="$1"
scale="$2"
shift 2
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed"
    exit 77
  fi
done

scratch="$(mktemp -d)"
server=""
manager=""
cleanup() {
  set +e
  for pid in $manager $server; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# waitfor SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second until
# it succeeds; after SECONDS says what did not happen.
waitfor() {
  local seconds="$1"
  local what="$2"
  local tries=$((seconds * 10))
  shift 2
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then
      echo "$what within $seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
}

# The server writes the number of the display it took, a free one, once it listens.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
server=$!
if ! waitfor 20 "Xvfb did not start" grep -q '[0-9]' "$scratch/display"; then
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$scratch/display")"

openbox >"$scratch/openbox.log" 2>&1 &
manager=$!
# The manager is ready once it names itself on the root window.
managing() {
  xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}
if ! waitfor 20 "openbox did not take the screen" managing; then
  cat "$scratch/openbox.log" >&2
  exit 1
fi

mkdir -m 700 "$scratch/runtime"
# Under the sanitizers: what libdbus keeps until the end is not ours.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/x11_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb \
  QT_SCALE_FACTOR="$scale" "$@" || status=$?
exit "$status"
