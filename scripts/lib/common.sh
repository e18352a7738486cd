# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: the Debian packages the game needs, installed when
# missing, and the build itself.

KELVORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# What building and running the game needs (scripts/run).
KELVORA_RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libfontconfig-dev libxcb1-dev
  fonts-vlgothic fonts-reggae
)

# What the tests, benchmarks, sanitizer and fuzz builds and the package
# build need besides (scripts/test, scripts/fuzz).
KELVORA_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  appstream desktop-file-utils xvfb x11-utils openbox
  fonts-noto-cjk
  clang libclang-rt-14-dev
  build-essential debhelper lintian
)

# Parallel jobs for builds and tests; KELVORA_JOBS=N asks for fewer on a
# shared machine.
KELVORA_JOBS="${KELVORA_JOBS:-$(nproc)}"

# kelvora_install_packages PACKAGE...: installs those of them that are missing.
kelvora_install_packages() {
  kelvora_install_missing "$@"
}

# kelvora_install_missing PACKAGE...: installs those not installed yet.
kelvora_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# kelvora_build DIR [cmake options...] [-- build options...]
kelvora_build() {
  local dir="$1"
  shift
  local configure=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    configure+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  cmake -S "$KELVORA_ROOT" -B "$dir" -G Ninja "${configure[@]}"
  cmake --build "$dir" --parallel "$KELVORA_JOBS" "$@"
}

# kelvora_stage NAME: a stage of a long script begins: "== NAME", after the
# time the stage before it took. kelvora_stage_done ends the last one.
kelvora_stage() {
  kelvora_stage_done
  KELVORA_STAGE_STARTED=$SECONDS
  echo "== $1"
}

kelvora_stage_done() {
  if [ -n "${KELVORA_STAGE_STARTED:-}" ]; then
    echo "   done in $((SECONDS - KELVORA_STAGE_STARTED)) s"
  fi
  KELVORA_STAGE_STARTED=
}
