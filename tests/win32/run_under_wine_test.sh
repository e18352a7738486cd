#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows tests' runner starts a program again where Wine itself could
# not start it, says so, and passes every other outcome on as it is:
#   run_under_wine_test.sh RUN_UNDER_WINE
set -euo pipefail
runner="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# A stand-in for Wine that fails to start the program the first FAILS times,
# then runs it: it prints its arguments and exits with the program's status.
fake() {
  cat >"$scratch/wine" <<FAKE
#!/usr/bin/env bash
count="\$(cat "$scratch/count" 2>/dev/null || echo 0)"
echo \$((count + 1)) >"$scratch/count"
if [ "\$count" -lt $1 ]; then
  echo "0024:err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" >&2
  exit 1
fi
echo "ran \$*"
exit $2
FAKE
  chmod +x "$scratch/wine"
  rm -f "$scratch/count"
}

fail() {
  echo "run_under_wine_test: $*" >&2
  exit 1
}

fake 1 0
out="$("$runner" "$scratch/wine" prog.exe --flag 2>"$scratch/err")" || fail "one failed start was not tried again"
[ "$out" = "ran prog.exe --flag" ] || fail "the program's output was not passed on: $out"
grep -q 'Wine could not start prog.exe' "$scratch/err" || fail "the failed start was not said"

fake 0 3
status=0
"$runner" "$scratch/wine" prog.exe >/dev/null 2>&1 || status=$?
[ "$status" -eq 3 ] || fail "the program's own status 3 came back as $status"
[ "$(cat "$scratch/count")" -eq 1 ] || fail "a program that ran and failed was started again"

fake 5 0
status=0
"$runner" "$scratch/wine" prog.exe >/dev/null 2>"$scratch/err" || status=$?
[ "$status" -ne 0 ] || fail "three failed starts passed"
[ "$(cat "$scratch/count")" -eq 3 ] || fail "started $(cat "$scratch/count") times, not 3"
echo "run-under-wine: one failed start tried again and said; the program's status kept; three at most"
