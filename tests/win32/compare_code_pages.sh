#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Linux build's and another build's code page 932 printouts (the
# shared table, every character of the basic plane, every one- and two-byte
# sequence, each under the game's rules) and passes when they are the same.
#   compare_code_pages.sh LINUX_DUMP REQUIRED NAME COMMAND...
# COMMAND prints the other build's (the Windows build's tool under Wine, the
# web build's under node). Skips (77) when there is no Linux build to compare
# with, or fails when REQUIRED is ON.
set -euo pipefail
linux_dump="$1"
required="$2"
name="$3"
shift 3
if [ ! -x "$linux_dump" ]; then
  echo "no Linux build's $linux_dump to compare with (scripts/test builds it first)"
  [ "$required" = ON ] && exit 1
  exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$linux_dump" >"$scratch/linux.txt"
"$@" >"$scratch/other.txt"
lines="$(wc -l <"$scratch/linux.txt")"
if ! cmp -s "$scratch/linux.txt" "$scratch/other.txt"; then
  echo "The builds differ (< Linux, > $name):"
  diff "$scratch/linux.txt" "$scratch/other.txt" | head -60
  echo "$(diff "$scratch/linux.txt" "$scratch/other.txt" | grep -c '^<') of $lines lines differ"
  exit 1
fi
echo "The Linux and $name builds print the same $lines lines:"
grep '^table ' "$scratch/linux.txt"
