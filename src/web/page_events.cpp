// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_events.h"

#include <array>
#include <cmath>

#include "web/page_bridge.h"

namespace web {

// Copies the page's oldest queued event into a PageEvent and converts times between the page's
// milliseconds and the loop's nanoseconds. Text and bytes are fetched straight after the event is
// taken, because the page holds only what its last call left.
std::optional<PageEvent> takePageEvent() {
    std::array<double, 5> numbers{};
    // x, y, value and the lengths of the event's text and bytes.
    const int kind = kelvora_page_take_event(numbers.data());
    if (kind == 0) {
        return std::nullopt;
    }
    PageEvent event;
    event.kind = static_cast<PageEventKind>(kind);
    event.x = numbers[0];
    event.y = numbers[1];
    event.value = static_cast<int>(numbers[2]);
    event.text = textFromPage(static_cast<int>(numbers[3]));
    event.bytes = bytesFromPage(static_cast<int>(numbers[4]));
    return event;
}

std::int64_t pageNanoseconds() {
    // 2.5 ms becomes 2,500,000 ns, rounded to the nearest nanosecond.
    return std::llround(kelvora_page_now() * 1e6);
}

void waitForPage(std::optional<std::int64_t> deadlineNs) {
    kelvora_page_wait(deadlineNs ? static_cast<double>(*deadlineNs) / 1e6 : -1.0);
}

}  // namespace web
