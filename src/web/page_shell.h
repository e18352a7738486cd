// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/services.h"

namespace web {

// Opens an address in a new tab of the browser, with no way back to the
// game's page from it.
class PageShell : public board::Shell {
  public:
    void open(const std::u16string& address) override;
};

// The address of a file of the site, from the page's own address.
std::u16string siteAddress(const std::u16string& relative);

}  // namespace web
