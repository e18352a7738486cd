#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine: run-under-wine.sh WINE PROGRAM [ARGS...]
# On a loaded machine Wine itself now and then fails to start a program
# before any of it runs ("failed to map the shared user data", status
# c0000018: the address Wine needs for it was taken in the new process). Such
# a start is said on stderr and tried again, at most twice more; any other
# failure, and the program's own, is passed on as it is.
set -u
wine="$1"
shift
errors="$(mktemp "${TMPDIR:-/tmp}/run-under-wine.XXXXXX")"
trap 'rm -f "$errors"' EXIT
status=0
for try in 1 2 3; do
  "$wine" "$@" 2>"$errors"
  status=$?
  cat "$errors" >&2
  if [ "$status" -eq 0 ] || ! grep -q 'failed to map the shared user data' "$errors"; then
    exit "$status"
  fi
  echo "run-under-wine.sh: Wine could not start $1 (it could not map its shared user data, try $try of 3)" >&2
done
exit "$status"
