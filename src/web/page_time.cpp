// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_time.h"

#include "web/page_events.h"

namespace web {

// Reads the time and waits through page_events, so deadlines and now() share one clock.
std::int64_t BrowserTime::now() {
    return pageNanoseconds();
}

void BrowserTime::wait(std::optional<std::int64_t> deadlineNs) {
    waitForPage(deadlineNs);
}

}  // namespace web
