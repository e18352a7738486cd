#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Linux build's and the Windows build's code page 932 printouts (the
# shared table, every character of the basic plane, every one- and two-byte
# sequence, each under the game's rules) and passes when they are the same.
#   compare_code_pages.sh LINUX_DUMP WINE WINDOWS_DUMP_EXE [REQUIRED]
# Skips (77) when there is no Linux build to compare with, or fails when
# REQUIRED is ON.
set -euo pipefail
linux_dump="$1"
wine="$2"
windows_dump="$3"
required="${4:-OFF}"
if [ ! -x "$linux_dump" ]; then
  echo "no Linux build's $linux_dump to compare with (scripts/test builds it first)"
  [ "$required" = ON ] && exit 1
  exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$linux_dump" >"$scratch/linux.txt"
"$wine" "$windows_dump" >"$scratch/windows.txt"
lines="$(wc -l <"$scratch/linux.txt")"
if ! cmp -s "$scratch/linux.txt" "$scratch/windows.txt"; then
  echo "The builds differ (< Linux, > Windows):"
  diff "$scratch/linux.txt" "$scratch/windows.txt" | head -60
  echo "$(diff "$scratch/linux.txt" "$scratch/windows.txt" | grep -c '^<') of $lines lines differ"
  exit 1
fi
echo "Both builds print the same $lines lines:"
grep '^table ' "$scratch/linux.txt"
