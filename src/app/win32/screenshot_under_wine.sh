#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the screenshot tool in a Wine session of its own, on a virtual display
# with a window manager, which it stops again. A ranking, given as UTF-8
# text, is put beside the tool in code page 932 as its RankingData.dat.
#   screenshot_under_wine.sh <source tree> <tool.exe> <picture.png> [ranking.txt]
set -eu
KELVORA_ROOT="$1"
source "$KELVORA_ROOT/scripts/lib/windows.sh"
tool="$2"
picture="$3"
ranking="${4:-}"
(
  kelvora_wine_start >/dev/null
  # The tool reads the ranking beside itself: a folder of its own.
  cp "$tool" "$KELVORA_WINE_DIR/"
  cd "$KELVORA_WINE_DIR"
  if [ -n "$ranking" ]; then
    iconv -f UTF-8 -t CP932 "$ranking" | sed 's/$/\r/' >RankingData.dat
  fi
  wine "./$(basename "$tool")" 'Z:'"$KELVORA_WINE_DIR/picture.png"
  cp "$KELVORA_WINE_DIR/picture.png" "$picture"
)
echo "Wrote $picture"
