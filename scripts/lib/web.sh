# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that build for the browser: the Debian packages
# needed, and the build of the browser game and of the core's tests with
# emscripten.
# Needs lib/common.sh first.

# Debian's emscripten brings clang, binaryen and the node it runs on; the
# site takes the two faces, cut down with fontTools (WOFF2 needs brotli), and
# scripts/web lists its files' sizes compressed with brotli.
KELVORA_WEB_PACKAGES=(cmake ninja-build emscripten libgtest-dev
  python3-fonttools python3-brotli fonts-vlgothic fonts-reggae brotli)
KELVORA_WEB_BUILD="${KELVORA_WEB_BUILD:-$KELVORA_ROOT/build-web}"

# kelvora_web_configure [CMAKE ARGUMENT...]: build-web/, the browser game and
# the core's tests as WebAssembly, built for release.
kelvora_web_configure() {
  # emscripten 3.1.6's optimiser needs Debian's node modules (acorn) on
  # node's path.
  export NODE_PATH=/usr/share/nodejs
  cmake -S "$KELVORA_ROOT" -B "$KELVORA_WEB_BUILD" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$KELVORA_ROOT/cmake/emscripten-wasm32.cmake" \
    -DKELVORA_FRONT_END=web -DCMAKE_BUILD_TYPE=Release "$@"
}

# Everything of build-web/: the site (build-web/site/), the tests' site
# (build-web/test-site/) and the core's tests for node.
kelvora_web_build() {
  kelvora_web_configure "$@"
  cmake --build "$KELVORA_WEB_BUILD" --parallel "$KELVORA_JOBS"
}

# Runs the core's tests under node.
kelvora_web_node_test() {
  ctest --test-dir "$KELVORA_WEB_BUILD" --output-on-failure --parallel "$KELVORA_JOBS" \
    --no-tests=error
}

# kelvora_web_site_build [TARGET...]: the browser game's site alone,
# build-web/site/ (kelvora_site), or the targets named, such as
# kelvora_test_site for build-web/test-site/.
kelvora_web_site_build() {
  local targets=("$@")
  if [ ${#targets[@]} -eq 0 ]; then
    targets=(kelvora_site)
  fi
  kelvora_web_configure
  cmake --build "$KELVORA_WEB_BUILD" --parallel "$KELVORA_JOBS" --target "${targets[@]}"
}
