#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip for players, packed from a program and checked as a player gets
# it: one folder, Kelvora, with the program, its home page, the read-me in
# Japanese and English (UTF-8 with a byte order mark, Windows line ends),
# the game's licence and the fonts' licences.
# The program in it is the one built without its debugging information.
#   pack_test.sh CMAKE SOURCE_DIR EXE GOTHIC_LICENCE POP_LICENCE SCRATCH STRIP
set -euo pipefail
cmake="$1"
source_dir="$2"
exe="$3"
gothic_licence="$4"
pop_licence="$5"
scratch="$6"
strip="$7"
rm -rf "$scratch"
mkdir -p "$scratch/unpacked"
"$cmake" -DEXE="$exe" -DHOME_PAGE="$source_dir/data/home/index.html" \
  -DREADME="$source_dir/data/windows/README.txt" -DCOPYING="$source_dir/COPYING" \
  -DGOTHIC_LICENCE="$gothic_licence" -DPOP_LICENCE="$pop_licence" \
  -DSTAGE="$scratch/stage" -DZIP="$scratch/Kelvora-windows-x64.zip" -DSTRIP="$strip" \
  -P "$source_dir/cmake/PackWindows.cmake"
(cd "$scratch/unpacked" && "$cmake" -E tar xf ../Kelvora-windows-x64.zip)

fail() {
  echo "$*" >&2
  exit 1
}
listing="$(cd "$scratch/unpacked" && find . -type f | sort)"
expected="./Kelvora/COPYING.txt
./Kelvora/README.txt
./Kelvora/fonts/Reggae-One-LICENSE.txt
./Kelvora/fonts/VL-Gothic-LICENSE.txt
./Kelvora/home/index.html
./Kelvora/kelvora.exe"
[ "$listing" = "$expected" ] || fail "the zip holds:
$listing"
folder="$scratch/unpacked/Kelvora"
# The same code, data and resources as the program built (stripping
# changes the headers' time stamp), and no symbols left.
objcopy="${strip%strip}objcopy"
for section in .text .rdata .data .rsrc; do
  "$objcopy" -O binary --only-section="$section" "$exe" "$scratch/built$section"
  "$objcopy" -O binary --only-section="$section" "$folder/kelvora.exe" "$scratch/packed$section"
  cmp -s "$scratch/built$section" "$scratch/packed$section" ||
    fail "kelvora.exe's $section is not the program built's"
done
if "${strip%strip}objdump" -h "$folder/kelvora.exe" | grep -q '\.debug'; then
  fail "kelvora.exe still has its debugging information"
fi
cmp -s "$source_dir/data/home/index.html" "$folder/home/index.html" || fail "the home page differs"
[ "$(head -c 3 "$folder/README.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "the read-me has no byte order mark"
grep -q '遊び方' "$folder/README.txt" || fail "the read-me has no Japanese part"
grep -q 'Playing' "$folder/README.txt" || fail "the read-me has no English part"
for text in README.txt COPYING.txt fonts/VL-Gothic-LICENSE.txt fonts/Reggae-One-LICENSE.txt; do
  lines="$(wc -l <"$folder/$text")"
  crlf="$(grep -c $'\r$' "$folder/$text" || true)"
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "$text does not have Windows line ends"
  if grep -q $'\r\r' "$folder/$text"; then
    fail "$text has doubled line ends"
  fi
done
grep -q 'GNU GENERAL PUBLIC LICENSE' "$folder/COPYING.txt" || fail "COPYING.txt is not the GPL"
grep -q 'Version 3' "$folder/COPYING.txt" || fail "COPYING.txt is not the GPL version 3"
echo "kelvora.exe: $(stat -c %s "$exe") bytes built, $(stat -c %s "$folder/kelvora.exe") packed"
echo "Kelvora-windows-x64.zip: $(stat -c %s "$scratch/Kelvora-windows-x64.zip") bytes"
echo "$listing"
