// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/tick_schedule.h"

namespace bench {

// What the game window's thread was doing, span by span, on the performance
// counter: waiting in its message loop, handling a message (which window,
// which message), running a tick's handler, setting or cancelling its alarm;
// spans nest. Then, for a moment the thread should have been free (a tick's
// due time to its run), the time each of those took within it, the deepest
// span named. A tool of the benchmark's, on the window's thread only.
class ThreadTimeline {
  public:
    enum class Kind { Waiting, Message, Tick, Alarm };

    struct Span {
        std::int64_t startNs = 0;
        std::int64_t endNs = -1;  // -1 while open
        int depth = 0;
        Kind kind = Kind::Waiting;
        UINT message = 0;          // Message: its id
        int windowClass = 0;       // Message: its window's class, in classes_
        int detail = 0;            // Tick: the timer's place; Alarm: 1 set, 0 cancelled
        std::int64_t aheadNs = 0;  // Alarm: how far ahead it was set
    };

    explicit ThreadTimeline(std::size_t expectedSpans = 200'000);
    ~ThreadTimeline();
    ThreadTimeline(const ThreadTimeline&) = delete;
    ThreadTimeline& operator=(const ThreadTimeline&) = delete;

    // What the spans take of memory, for the working set's figure.
    std::size_t bytes() const { return spans_.capacity() * sizeof(Span); }

    // The game's message loop, with each wait and each dispatch noted.
    int runMessageLoop(UINT wakeMessage);
    // Notes every message the window's child controls handle, also those
    // sent to them while the thread waits in its loop (the window's own
    // are seen in the loop).
    void watch(HWND window);
    // An alarm whose calls are noted, over the game's.
    std::unique_ptr<frontend::Alarm> watchAlarm(std::unique_ptr<frontend::Alarm> alarm);
    // A tick's handler starts now (it ends at the next or with its message).
    void tick(int place);

    // From `fromNs` to `toNs`: each named activity and how many
    // nanoseconds of the interval it took, the longest first.
    std::vector<std::pair<std::string, std::int64_t>> during(std::int64_t fromNs,
                                                             std::int64_t toNs) const;
    // When the alarm last set for a time ahead before `ns` was asked to go
    // off, or -1.
    std::int64_t alarmDueBefore(std::int64_t ns) const;
    // When the first wake-up message at or after `ns` began to be handled, or -1.
    std::int64_t wakeUpFrom(std::int64_t ns) const;

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    std::size_t open(Kind kind);
    void close(std::size_t span);
    std::string nameOf(const Span& span) const;
    int classOf(HWND window);

    std::vector<Span> spans_;
    std::vector<std::size_t> openSpans_;
    std::map<HWND, WNDPROC> original_;
    std::vector<std::wstring> classes_;
    std::map<HWND, int> classOfWindow_;  // each window's class, looked up once
    UINT wakeMessage_ = 0;
};

}  // namespace bench
