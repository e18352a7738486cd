// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/services.h"

namespace qt {

// Opens an address or a file with the desktop's default program
// (QDesktopServices). On Linux that starts the desktop's opener (xdg-open) as
// a process of its own and does not wait for it, or asks the desktop portal
// by one D-Bus call: no handler, however slow, holds the game meanwhile.
class QtShell : public board::Shell {
  public:
    void open(const std::u16string& address) override;
};

}  // namespace qt
