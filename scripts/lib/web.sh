# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that build for the browser: the Debian packages
# needed, and the build of the browser game and of the core's tests with
# emscripten.
# Needs lib/common.sh first.

# Debian's emscripten brings clang, binaryen and the node it runs on; the
# site takes the two faces, cut down with fontTools (WOFF2 needs brotli), and
# scripts/web lists its files' sizes compressed with brotli; the page tests
# drive Debian's Chromium and Firefox ESR, and WebKitGTK (its WebDriver and
# MiniBrowser) on an Xvfb display.
KELVORA_WEB_PACKAGES=(cmake ninja-build emscripten libgtest-dev
  python3-fonttools python3-brotli fonts-vlgothic fonts-reggae brotli chromium
  firefox-esr webkit2gtk-driver xvfb)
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

# The page tests: the built site in Debian's headless Chromium and Firefox
# ESR, driven by puppeteer-core, and a smaller suite (webkit/) in WebKitGTK,
# driven by selenium-webdriver (both pinned in
# tests/web/page/package-lock.json).
KELVORA_PAGE_TESTS="$KELVORA_ROOT/tests/web/page"
# The browsers every page test file runs in, once in each
# (KELVORA_PAGE_BROWSER tells the test which).
KELVORA_PAGE_BROWSERS=(chromium firefox)

# Installs the page tests' node modules from the lock file when they are
# missing or were installed from another lock.
kelvora_page_test_modules() {
  local lock stamp
  # A machine with its own node (as ours have, node 20 and its npm) keeps
  # it: Debian's npm would conflict with it. Only where there is no npm at
  # all, Debian's is installed, for Debian's node.
  if ! command -v npm >/dev/null; then
    kelvora_install_missing npm
  fi
  lock="$(sha256sum "$KELVORA_PAGE_TESTS/package-lock.json" | cut -d' ' -f1)"
  stamp="$KELVORA_PAGE_TESTS/node_modules/.kelvora-lock"
  if [ "$(cat "$stamp" 2>/dev/null)" != "$lock" ]; then
    (cd "$KELVORA_PAGE_TESTS" && npm ci --no-audit --no-fund)
    echo "$lock" >"$stamp"
  fi
}

# Runs the page tests against $KELVORA_WEB_BUILD/test-site and .../site,
# one test file at a time, each once in every browser of
# KELVORA_PAGE_BROWSERS, then the WebKit suite's files; each starts and
# stops its own server and browser (and the WebKit files their display).
# (One node --test a file: node 18, Debian's, has no --test-concurrency.)
kelvora_page_test() {
  kelvora_page_test_modules
  local browser file failed=()
  for browser in "${KELVORA_PAGE_BROWSERS[@]}"; do
    for file in "$KELVORA_PAGE_TESTS"/*.test.mjs; do
      if ! (cd "$KELVORA_PAGE_TESTS" &&
        KELVORA_PAGE_BROWSER="$browser" KELVORA_WEB_BUILD="$KELVORA_WEB_BUILD" node --test "$file"); then
        failed+=("$(basename "$file") in $browser")
      fi
    done
  done
  for file in "$KELVORA_PAGE_TESTS"/webkit/*.test.mjs; do
    if ! (cd "$KELVORA_PAGE_TESTS" && KELVORA_WEB_BUILD="$KELVORA_WEB_BUILD" node --test "$file"); then
      failed+=("webkit/$(basename "$file")")
    fi
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "page tests failed: ${failed[*]}" >&2
    return 1
  fi
}
