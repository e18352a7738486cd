#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kelvora.exe is the same, byte for byte, each time it is built: its PE
# header carries no link time, and its own source and its resources compiled
# again and linked again with the build's very commands (taken from Ninja)
# give the same objects and the same program. Only scratch files are
# written; the build's own files are read.
#   same_build_test.sh NINJA BUILD_DIR EXE OBJECT RESOURCES SCRATCH
set -euo pipefail
ninja="$1"
build="$(realpath "$2")"
exe="$(realpath "$3")"
object="$(realpath "$4")"
resources="$(realpath "$5")"
scratch="$6"

fail() {
  echo "$*" >&2
  exit 1
}

# The COFF header's TimeDateStamp: 8 bytes after the PE header's offset,
# which the DOS header keeps at 0x3C.
pe_offset=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j$((pe_offset + 8)) -N4 "$exe" | tr -d ' ')
[ "$(head -c $((pe_offset + 4)) "$exe" | tail -c 4 | od -An -c | tr -d ' ')" = 'PE\0\0' ] ||
  fail "$exe has no PE header at $pe_offset"
[ "$stamp" = 0 ] || fail "$exe carries a link time in its header: $stamp"
echo "TimeDateStamp 0"

rm -rf "$scratch"
mkdir -p "$scratch"
scratch="$(realpath "$scratch")"
relative_exe="$(realpath --relative-to="$build" "$exe")"
relative_object="$(realpath --relative-to="$build" "$object")"
relative_resources="$(realpath --relative-to="$build" "$resources")"

# A build command with its output (and anything else named after it) moved
# into the scratch folder; fails rather than run one that would still write
# into the build.
moved() {
  local command="$1 " from="$2" to="$3"
  [[ "$command" == *" $from "* ]] || fail "the command does not name $from: $command"
  command="${command// $from / $to }"
  command="${command// $from.d / $to.d }"
  [[ "$command" != *" $from"* ]] || fail "the command still writes $from: $command"
  printf '%s' "$command"
}

compile="$("$ninja" -C "$build" -t commands -s "$relative_object")"
compile="$(moved "$compile" "$relative_object" "$scratch/main.obj")"
(cd "$build" && bash -c "$compile")
cmp "$object" "$scratch/main.obj" || fail "compiled again, $(basename "$object") differs"
echo "$(basename "$object") compiled again: the same $(stat -c %s "$object") bytes"

windres="$("$ninja" -C "$build" -t commands -s "$relative_resources")"
windres="$(moved "$windres" "$relative_resources" "$scratch/kelvora.res")"
(cd "$build" && bash -c "$windres")
cmp "$resources" "$scratch/kelvora.res" || fail "compiled again, $(basename "$resources") differs"
echo "$(basename "$resources") compiled again: the same $(stat -c %s "$resources") bytes"

link="$("$ninja" -C "$build" -t commands -s "$relative_exe")"
link="$(moved "$link" "$relative_object" "$scratch/main.obj")"
link="$(moved "$link" "$relative_resources" "$scratch/kelvora.res")"
link="$(moved "$link" "$relative_exe" "$scratch/kelvora.exe")"
# The import library a program's link may write, beside it in the scratch folder.
link="$(sed -E "s#--out-implib,[^ ]+#--out-implib,$scratch/kelvora.dll.a#" <<<"$link")"
(cd "$build" && bash -c "$link")
cmp "$exe" "$scratch/kelvora.exe" || fail "linked again, $(basename "$exe") differs"
echo "$(basename "$exe") linked again: the same $(stat -c %s "$exe") bytes"
rm -rf "$scratch"
