#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# kelvora.exe stands alone: it imports Windows' own DLLs and nothing else
# (no libstdc++, libgcc or winpthread beside it).
#   imports_test.sh OBJDUMP kelvora.exe
set -euo pipefail
objdump="$1"
exe="$2"
mapfile -t dlls < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
if [ ${#dlls[@]} -eq 0 ]; then
  echo "no imports found in $exe" >&2
  exit 1
fi
# Windows' own: the system's DLLs and the C runtime that comes with every
# Windows (msvcrt, or the Universal CRT's api sets).
own='^(kernel32|user32|gdi32|shell32|comctl32|advapi32|ole32|oleaut32|shlwapi|shcore|uxtheme|dwmapi|imm32|winmm|version|msimg32|comdlg32|ws2_32|bcrypt|crypt32|rpcrt4|msvcrt|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
status=0
for dll in "${dlls[@]}"; do
  if [[ "$dll" =~ $own ]]; then
    echo "imports $dll"
  else
    echo "imports $dll, which is not Windows' own" >&2
    status=1
  fi
done
echo "$(basename "$exe"): $(stat -c %s "$exe") bytes"
exit $status
