// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_shell.h"

#include <emscripten.h>

namespace {

// Passes UTF-16 text between C++ strings and the page's script. Opening a tab takes one call,
// while resolving an address takes two: the first leaves the result in Kelvora.resolved and
// returns its length, the second copies it into the string siteAddress has sized.
EM_JS(void, jsOpenTab, (const char16_t* address, int length),
      { Kelvora.openTab(Kelvora.textOf(HEAPU16, address, length)); });
EM_JS(int, jsSiteAddressLength, (const char16_t* relative, int length),
      { return Kelvora.resolve(Kelvora.textOf(HEAPU16, relative, length)); });
EM_JS(void, jsCopyResolved, (char16_t* to), {
    const text = Kelvora.resolved;
    for (let i = 0; i < text.length; ++i) {
        HEAPU16[(to >> 1) + i] = text.charCodeAt(i);
    }
});

}  // namespace

namespace web {

void PageShell::open(const std::u16string& address) {
    jsOpenTab(address.data(), static_cast<int>(address.size()));
}

std::u16string siteAddress(const std::u16string& relative) {
    std::u16string address(static_cast<std::size_t>(jsSiteAddressLength(
                               relative.data(), static_cast<int>(relative.size()))),
                           u'\0');
    if (!address.empty()) {
        // No other address may be resolved before this copy, as the page keeps just one result.
        jsCopyResolved(address.data());
    }
    return address;
}

}  // namespace web
