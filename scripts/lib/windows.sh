# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/windows and scripts/test: the Debian packages the Windows
# game needs to build and test, its cross build with mingw-w64, and a Wine
# session of its own to run its tests in. Needs lib/common.sh first.

KELVORA_WINDOWS_PACKAGES=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  libgtest-dev python3-fonttools fonts-vlgothic fonts-reggae
  wine wine64 fonts-wine xvfb openbox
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
# it carries.
kelvora_wine_start() {
  KELVORA_WINE_DIR="$(mktemp -d "${TMPDIR:-/tmp}/kelvora-wine.XXXXXX")"
  KELVORA_XVFB_PID=
  KELVORA_OPENBOX_PID=
  trap kelvora_wine_stop EXIT
  trap 'exit 130' INT TERM
  export WINEPREFIX="$KELVORA_WINE_DIR/prefix"
  export WINEDEBUG=-all
  # No offer to install Mono or Gecko, and a program that crashes ends at
  # once rather than waiting in Wine's debugger.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$KELVORA_WINE_DIR/fonts.conf"
  export FONTCONFIG_FILE="$KELVORA_WINE_DIR/fonts.conf"
  export KELVORA_WINE_WITHOUT_LINUX_FONTS=1

  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$KELVORA_WINE_DIR/display" >"$KELVORA_WINE_DIR/xvfb.log" 2>&1 &
  KELVORA_XVFB_PID=$!
  local tries=0
  while [ ! -s "$KELVORA_WINE_DIR/display" ]; do
    if [ $tries -ge 100 ] || ! kill -0 "$KELVORA_XVFB_PID" 2>/dev/null; then
      cat "$KELVORA_WINE_DIR/xvfb.log" >&2
      echo "Xvfb did not start" >&2
      return 1
    fi
    tries=$((tries + 1))
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '\n' <"$KELVORA_WINE_DIR/display")"
  # The window manager draws its frames with Linux's fonts.
  env -u FONTCONFIG_FILE openbox >"$KELVORA_WINE_DIR/openbox.log" 2>&1 &
  KELVORA_OPENBOX_PID=$!

  echo "Wine prefix $WINEPREFIX on display $DISPLAY"
  wineboot -i >"$KELVORA_WINE_DIR/wineboot.log" 2>&1
}

kelvora_wine_stop() {
  set +e
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1
  fi
  for pid in $KELVORA_OPENBOX_PID $KELVORA_XVFB_PID; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$KELVORA_WINE_DIR"
}
