# SPDX-License-Identifier: GPL-3.0-or-later
# What the browser game's benchmarks need before they run: the packages, the
# site named, and puppeteer-core from the page tests' pinned install.
# Needs lib/common.sh and lib/web.sh first.

# kelvora_web_bench_prepare SITE_TARGET
kelvora_web_bench_prepare() {
  kelvora_install_packages "${KELVORA_WEB_PACKAGES[@]}" chromium
  kelvora_web_site_build "$1"
  local tests="$KELVORA_ROOT/tests/web/page"
  if [ ! -d "$tests/node_modules/puppeteer-core" ]; then
    if [ ! -f "$tests/package-lock.json" ]; then
      echo "puppeteer-core: no $tests/package-lock.json to install it from" >&2
      return 1
    fi
    (cd "$tests" && npm ci --no-audit --no-fund)
  fi
}
