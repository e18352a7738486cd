// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <functional>

#include "board/services.h"

namespace win32 {

// Opens an address (the home page beside the program, or a web address)
// with the program Windows associates with it: ShellExecuteW with "open",
// the Unicode call, so that a folder of any name works.
class Win32Shell : public board::Shell {
  public:
    // `owner` gives the window that any message of the shell belongs to.
    explicit Win32Shell(std::function<HWND()> owner) : owner_(std::move(owner)) {}

    void open(const std::u16string& address) override;

  private:
    std::function<HWND()> owner_;
};

}  // namespace win32
