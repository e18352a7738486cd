// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_shell.h"

#include "web/page_bridge.h"

namespace web {

// Passes addresses to the page, either to open in a tab or to resolve against its own.
void PageShell::open(const std::u16string& address) {
    kelvora_open_tab(pageText(address));
}

std::u16string siteAddress(const std::u16string& relative) {
    // The inner call runs first and returns the length to copy.
    return textFromPage(kelvora_resolve(pageText(relative)));
}

}  // namespace web
