# Shared by scripts/run and scripts/test: the Debian packages the game needs
# to build, test and run, installed when missing, and the build itself.

KELVORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

KELVORA_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-vlgothic fonts-reggae
  appstream desktop-file-utils
  clang libclang-rt-14-dev
)

kelvora_install_packages() {
  kelvora_install_missing "${KELVORA_PACKAGES[@]}" "$@"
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

# kelvora_build DIR [cmake options...]
kelvora_build() {
  local dir="$1"
  shift
  cmake -S "$KELVORA_ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
