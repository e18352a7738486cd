# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that build for WebAssembly: the Debian packages
# needed, and the build of the game's core and its tests with emscripten.
# Needs lib/common.sh first.

# Debian's emscripten brings clang, binaryen and the node it runs on; the
# site takes the two faces, cut down with fontTools (WOFF2 needs brotli), and
# scripts/web lists its files' sizes compressed with brotli.
KELVORA_WEB_PACKAGES=(cmake ninja-build emscripten libgtest-dev
  python3-fonttools python3-brotli fonts-vlgothic fonts-reggae brotli)
KELVORA_WASM_BUILD="${KELVORA_WASM_BUILD:-$KELVORA_ROOT/build-wasm}"
KELVORA_WEB_BUILD="${KELVORA_WEB_BUILD:-$KELVORA_ROOT/build-web}"

# The core, the scene and their tests as WebAssembly programs for node.
kelvora_wasm_build() {
  # emscripten 3.1.6's optimiser needs Debian's node modules (acorn) on
  # node's path.
  export NODE_PATH=/usr/share/nodejs
  cmake -S "$KELVORA_ROOT" -B "$KELVORA_WASM_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KELVORA_ROOT/cmake/emscripten-wasm32.cmake" "$@"
  cmake --build "$KELVORA_WASM_BUILD" --parallel "$KELVORA_JOBS"
}

# Runs them under node.
kelvora_wasm_test() {
  ctest --test-dir "$KELVORA_WASM_BUILD" --output-on-failure --parallel "$KELVORA_JOBS" \
    --no-tests=error
}

# kelvora_web_site_build [TARGET...]: the browser game in build-web/, built
# for release; by default its site, build-web/site/ (kelvora_site), or the
# targets named, such as kelvora_test_site for build-web/test-site/.
kelvora_web_site_build() {
  local targets=("$@")
  if [ ${#targets[@]} -eq 0 ]; then
    targets=(kelvora_site)
  fi
  export NODE_PATH=/usr/share/nodejs
  cmake -S "$KELVORA_ROOT" -B "$KELVORA_WEB_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KELVORA_ROOT/cmake/emscripten-wasm32.cmake" \
    -DKELVORA_FRONT_END=web -DCMAKE_BUILD_TYPE=Release
  cmake --build "$KELVORA_WEB_BUILD" --parallel "$KELVORA_JOBS" --target "${targets[@]}"
}
