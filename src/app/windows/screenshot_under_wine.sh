#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the screenshot tool in a Wine session of its own, on a virtual display
# with a window manager, which it stops again.
#   screenshot_under_wine.sh <source tree> <kelvora_screenshot.exe> <picture.png>
set -eu
KELVORA_ROOT="$1"
source "$KELVORA_ROOT/scripts/lib/windows.sh"
tool="$2"
picture="$3"
(
  kelvora_wine_start >/dev/null
  # The tool reads the ranking beside itself: a folder of its own.
  cp "$tool" "$KELVORA_WINE_DIR/"
  cd "$KELVORA_WINE_DIR"
  wine "./$(basename "$tool")" 'Z:'"$KELVORA_WINE_DIR/picture.png"
  cp "$KELVORA_WINE_DIR/picture.png" "$picture"
)
echo "Wrote $picture"
