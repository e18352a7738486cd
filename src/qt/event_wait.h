// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/services.h"

namespace qt {

// Waiting inside a handler with Qt's events running: a nested event loop,
// as a modal dialog runs one, so the real-time driver's timer and with it
// every game timer keeps firing meanwhile.
class QtWaiting : public board::Waiting {
  public:
    double letEventsRun(double ms) override;
    double nowMs() override;
};

}  // namespace qt
