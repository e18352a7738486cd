// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/services.h"

namespace win32 {

// Waiting inside a handler with the window's messages running, as a modal
// dialog's loop runs them: the wake timer's messages, and with them every
// game tick, keep coming meanwhile. A quit seen there is posted again, so
// that the loop it was meant for still ends.
class Win32Waiting : public board::Waiting {
  public:
    double letEventsRun(double ms) override;
    double nowMs() override;
};

}  // namespace win32
