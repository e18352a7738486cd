# SPDX-License-Identifier: GPL-3.0-or-later
# What the browser game's benchmarks need before they run: the web build's
# packages (Chromium among them), the site named, and puppeteer-core from
# the page tests' pinned install. Needs lib/common.sh and lib/web.sh first.

# kelvora_web_bench_prepare SITE_TARGET
kelvora_web_bench_prepare() {
  kelvora_install_packages "${KELVORA_WEB_PACKAGES[@]}"
  kelvora_web_site_build "$1"
  kelvora_page_test_modules
}
