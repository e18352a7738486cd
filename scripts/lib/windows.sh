# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/windows and scripts/test: the Debian packages the Windows
# game needs to build and test, its cross build with mingw-w64, and a Wine
# session of its own to run its tests in. Needs lib/common.sh first.

KELVORA_WINDOWS_PACKAGES=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libgtest-dev python3-fonttools fonts-vlgothic fonts-reggae
  wine wine64 fonts-wine xvfb openbox x11-utils xdotool
)
KELVORA_WINDOWS_BUILD="${KELVORA_WINDOWS_BUILD:-$KELVORA_ROOT/build-windows}"

# The game's core, its tests, the Win32 front end and its tests, as Windows
# programs.
kelvora_windows_build() {
  cmake -S "$KELVORA_ROOT" -B "$KELVORA_WINDOWS_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KELVORA_ROOT/cmake/mingw-w64-x86_64.cmake" "$@"
  cmake --build "$KELVORA_WINDOWS_BUILD" --parallel "$KELVORA_JOBS"
}

# Runs the Windows tests as Windows programs under Wine, in a session of
# their own that is ended whatever happens.
kelvora_windows_test() {
  (
    kelvora_wine_start
    ctest --test-dir "$KELVORA_WINDOWS_BUILD" --output-on-failure --parallel "$KELVORA_JOBS" \
      --no-tests=error
  )
}

# A Wine session for this shell (run it in a subshell): a fresh Wine prefix,
# a virtual X display on a free number with a window manager (dialogs and the
# game window need one), all stopped by their process ids when the shell
# exits, also on failure. Wine sees none of Linux's fonts, as on a Windows
# machine without VL Gothic and Reggae One, so the game draws with the copies
# it carries. The screen is 1280 x 1024 unless given (kelvora_wine_start
# 1093x614). The session's logs are printed when the shell exits with a
# failure, before they go with the session.
kelvora_wine_start() {
  local screen="${1:-1280x1024}"
  KELVORA_WINE_DIR="$(mktemp -d "${TMPDIR:-/tmp}/kelvora-wine.XXXXXX")"
  KELVORA_XVFB_PID=
  KELVORA_OPENBOX_PID=
  trap kelvora_wine_stop EXIT
  trap 'exit 130' INT TERM
  export WINEPREFIX="$KELVORA_WINE_DIR/prefix"
  # Wine's own errors only, so that a program Wine could not start says why
  # (this spelling also keeps Debian's wrapper from its wine32 hint).
  export WINEDEBUG=-all,err+all
  # No offer to install Mono or Gecko, and a program that crashes ends at
  # once rather than waiting in Wine's debugger.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$KELVORA_WINE_DIR/fonts.conf"
  export FONTCONFIG_FILE="$KELVORA_WINE_DIR/fonts.conf"
  export KELVORA_WINE_WITHOUT_LINUX_FONTS=1

  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp \
    3>"$KELVORA_WINE_DIR/display" >"$KELVORA_WINE_DIR/xvfb.log" 2>&1 &
  KELVORA_XVFB_PID=$!
  local tries=0
  while [ ! -s "$KELVORA_WINE_DIR/display" ]; do
    if [ $tries -ge 100 ] || ! kill -0 "$KELVORA_XVFB_PID" 2>/dev/null; then
      echo "Xvfb did not start" >&2
      return 1
    fi
    tries=$((tries + 1))
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '\n' <"$KELVORA_WINE_DIR/display")"
  # The window manager draws its frames with Linux's fonts. Windows shown
  # before it runs would come up unframed and be framed later: it is waited
  # for until it has announced itself on the screen.
  env -u FONTCONFIG_FILE openbox >"$KELVORA_WINE_DIR/openbox.log" 2>&1 &
  KELVORA_OPENBOX_PID=$!
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if [ $tries -ge 300 ] || ! kill -0 "$KELVORA_OPENBOX_PID" 2>/dev/null; then
      echo "openbox did not start" >&2
      return 1
    fi
    tries=$((tries + 1))
    sleep 0.1
  done

  echo "Wine prefix $WINEPREFIX on display $DISPLAY ($screen)"
  local status=0
  wineboot -i >"$KELVORA_WINE_DIR/wineboot.log" 2>&1 || status=$?
  if [ $status -ne 0 ]; then
    echo "Wine did not set up its prefix: wineboot -i ended with status $status" >&2
    return 1
  fi
}

# The session's logs, the last lines of each, to standard error.
kelvora_wine_logs() {
  local log
  for log in "$KELVORA_WINE_DIR"/*.log; do
    if [ -s "$log" ]; then
      echo "--- $(basename "$log") of the Wine session, its last lines:" >&2
      tail -n 40 "$log" >&2
    fi
  done
}

kelvora_wine_stop() {
  local status=$?
  set +e
  if [ $status -ne 0 ] && [ -d "${KELVORA_WINE_DIR:-}" ]; then
    echo "The Wine session ends with status $status." >&2
    kelvora_wine_logs
  fi
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1
  fi
  for pid in $KELVORA_OPENBOX_PID $KELVORA_XVFB_PID; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$KELVORA_WINE_DIR"
}
