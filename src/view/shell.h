// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/services.h"

namespace view {

// Opens an address with the desktop's default program (QDesktopServices).
class QtShell : public board::Shell {
  public:
    void open(const std::u16string& address) override;
};

}  // namespace view
