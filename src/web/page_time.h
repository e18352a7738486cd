// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// How the page's loop tells the time and waits: on the browser's clock in
// the game, on a clock of its own in a tool's build of the page.
namespace web {

class PageTime {
  public:
    virtual ~PageTime() = default;
    // Monotonic nanoseconds.
    virtual std::int64_t now() = 0;
    // Waits until the page has an event queued or, with a deadline, until
    // that time of now() comes.
    virtual void wait(std::optional<std::int64_t> deadlineNs) = 0;
};

// performance.now(), and the browser's timers to wait.
class BrowserTime : public PageTime {
  public:
    std::int64_t now() override;
    void wait(std::optional<std::int64_t> deadlineNs) override;
};

}  // namespace web
