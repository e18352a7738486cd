#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The build installed under a prefix of the player's own, as the README does it:
# the game's folder lib/kelvora/ with the program, stripped, and its home page,
# the link bin/kelvora that starts it, and the desktop's files, which validate
# together, with a desktop entry that starts the game by the link's full path
# (quoted, in a prefix with a blank in its name).
#   install_layout_test.sh BUILD_DIR DESKTOP_ID VERSION
set -euo pipefail
build="$1"
id="$2"
version="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/a prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"

status=0
expect() {
  if ! "$@"; then
    echo "not so: $*"
    status=1
  fi
}
expect test -x "$prefix/lib/kelvora/kelvora"
expect test -f "$prefix/lib/kelvora/home/index.html"
expect test "$(readlink "$prefix/bin/kelvora")" = ../lib/kelvora/kelvora
expect test "$(readlink -f "$prefix/bin/kelvora")" = "$(cd "$prefix" && pwd -P)/lib/kelvora/kelvora"
expect test -f "$prefix/share/applications/$id.desktop"
# Stripped: no symbol table left.
if readelf -S "$prefix/lib/kelvora/kelvora" | grep -q '\.symtab'; then
  echo "not so: the installed program is stripped"
  status=1
fi
# The desktop entry's command, a quoted path in a desktop entry's escaping,
# names the link under this prefix, and starts the game.
exec_line="$(grep '^Exec=' "$prefix/share/applications/$id.desktop")"
expect test "$exec_line" = "Exec=\"$prefix/bin/kelvora\""
command="${exec_line#Exec=\"}"
command="${command%\"}"
expect test "$("$command" --version)" = "kelvora $version"
if command -v desktop-file-validate >/dev/null; then
  expect desktop-file-validate "$prefix/share/applications/$id.desktop"
fi
expect test -f "$prefix/share/metainfo/$id.metainfo.xml"
expect test -f "$prefix/share/man/man6/kelvora.6"
for size in 16 32 48 64 128 256; do
  expect test -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
expect test -f "$svg"
if command -v python3 >/dev/null; then
  expect python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$svg"
fi
if command -v appstreamcli >/dev/null; then
  expect appstreamcli validate-tree --no-net "$prefix"
fi
(cd "$prefix" && find . \( -type f -o -type l \) | sort)
exit "$status"
