// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_events.h"

#include <emscripten.h>

#include <array>
#include <cmath>

namespace {

// Moves the queue's oldest event to the page's hand; its kind, or 0 when
// none is queued.
EM_JS(int, jsTakeEvent, (double* numbers), {
    const event = Kelvora.takeEvent();
    if (!event) {
        // The kinds in PageEventKind start at 1, which leaves 0 free for an empty queue.
        return 0;
    }
    HEAPF64[numbers >> 3] = event.x || 0;
    HEAPF64[(numbers >> 3) + 1] = event.y || 0;
    HEAPF64[(numbers >> 3) + 2] = event.value || 0;
    HEAPF64[(numbers >> 3) + 3] = (event.text || "").length;
    HEAPF64[(numbers >> 3) + 4] = event.bytes ? event.bytes.length : 0;
    return event.kind;
});

// Reads the event last taken, so it must run before the next jsTakeEvent replaces it.
EM_JS(void, jsCopyEventText, (char16_t* to), {
    const text = Kelvora.takenEvent.text || "";
    for (let i = 0; i < text.length; ++i) {
        // HEAPU16 is indexed in 16-bit units, hence the byte address is halved.
        HEAPU16[(to >> 1) + i] = text.charCodeAt(i);
    }
});

EM_JS(void, jsCopyEventBytes, (char* to), { HEAPU8.set(Kelvora.takenEvent.bytes, to); });

EM_JS(double, jsPageNow, (), { return performance.now(); });

// Suspends the C++ call until the page's promise settles, then carries on after it.
EM_ASYNC_JS(void, jsWaitForPage, (double deadlineMs), { await Kelvora.wait(deadlineMs); });

}  // namespace

namespace web {

// Works in two steps: the first call brings the numbers and lengths, then text and bytes are
// copied into buffers sized here.
std::optional<PageEvent> takePageEvent() {
    std::array<double, 5> numbers{};
    const int kind = jsTakeEvent(numbers.data());
    if (kind == 0) {
        return std::nullopt;
    }
    PageEvent event;
    event.kind = static_cast<PageEventKind>(kind);
    event.x = numbers[0];
    event.y = numbers[1];
    event.value = static_cast<int>(numbers[2]);
    event.text.resize(static_cast<std::size_t>(numbers[3]));
    if (!event.text.empty()) {
        jsCopyEventText(event.text.data());
    }
    event.bytes.resize(static_cast<std::size_t>(numbers[4]));
    // Zero length also stands for an event with no bytes at all, which the copy could not read.
    if (!event.bytes.empty()) {
        jsCopyEventBytes(event.bytes.data());
    }
    return event;
}

std::int64_t pageNanoseconds() {
    // Milliseconds to nanoseconds: 12.5 becomes 12,500,000.
    return std::llround(jsPageNow() * 1e6);
}

void waitForPage(std::optional<std::int64_t> deadlineNs) {
    // Back to milliseconds for the page; -1 stands for no deadline.
    jsWaitForPage(deadlineNs ? static_cast<double>(*deadlineNs) / 1e6 : -1.0);
}

}  // namespace web
