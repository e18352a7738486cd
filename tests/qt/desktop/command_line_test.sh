#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's command line, with no display at all: --help and
# --version answer and end with 0, any other argument gets a line naming it
# and the usage line on the standard error and 2, and a start without a
# display says so in one plain line and ends with 1 (not Qt's abort).
#   command_line_test.sh GAME VERSION
set -euo pipefail
game="$1"
version="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
usage='usage: kelvora [--help | --version]'

status=0
# check NAME EXPECTED_STATUS EXPECTED_OUT EXPECTED_ERR ARGUMENTS...: the
# program run with the arguments and no display; EXPECTED_OUT is the first
# line of the standard output, EXPECTED_ERR the whole standard error (empty:
# nothing at all).
check() {
  local name="$1" want_status="$2" want_out="$3" want_err="$4"
  shift 4
  local got=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" "$@" \
    >"$scratch/out" 2>"$scratch/err" || got=$?
  local out err
  out="$(head -n1 "$scratch/out")"
  err="$(cat "$scratch/err")"
  local problems=()
  [ "$got" = "$want_status" ] || problems+=("status $got, not $want_status")
  [ "$out" = "$want_out" ] || problems+=("standard output starts '$out', not '$want_out'")
  [ "$err" = "$want_err" ] || problems+=("standard error '$err', not '$want_err'")
  if [ -z "$want_err" ] && [ -s "$scratch/err" ]; then
    problems+=("something on the standard error")
  fi
  if [ ${#problems[@]} -gt 0 ]; then
    echo "$name: ${problems[*]}"
    sed 's/^/  out: /' "$scratch/out"
    sed 's/^/  err: /' "$scratch/err"
    status=1
  else
    echo "$name: status $got; $(cat "$scratch/out" "$scratch/err" | head -n1)"
  fi
}

check "--help" 0 "$usage" "" --help
check "--version" 0 "kelvora $version" "" --version
check "an unknown option" 2 "" "kelvora: unknown option '--fullscreen'"$'\n'"$usage" --fullscreen
check "-h" 2 "" "kelvora: unknown option '-h'"$'\n'"$usage" -h
check "-V" 2 "" "kelvora: unknown option '-V'"$'\n'"$usage" -V
check "Qt's own option" 2 "" "kelvora: unknown option '-platform'"$'\n'"$usage" -platform offscreen
check "a file" 2 "" "kelvora: unexpected argument 'RankingData.dat'"$'\n'"$usage" RankingData.dat
check "--help with more" 2 "" "kelvora: unexpected argument '--version'"$'\n'"$usage" --help --version
check "--version with more" 2 "" "kelvora: unexpected argument 'x'"$'\n'"$usage" --version x
check "no display" 1 "" \
  "kelvora: no display found: start the game in a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set)"
# A display named but not there: the same, naming it.
got=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65000 "$game" >"$scratch/out" 2>"$scratch/err" || got=$?
if [ "$got" != 1 ] || [ "$(cat "$scratch/err")" != "kelvora: no display found: cannot reach the X display :65000" ]; then
  echo "a display not there: status $got, $(cat "$scratch/err")"
  status=1
else
  echo "a display not there: status 1; $(cat "$scratch/err")"
fi
exit "$status"
