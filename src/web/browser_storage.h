// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "board/services.h"
#include "web/page_events.h"
#include "web/page_loop.h"

namespace web {

// RankingData.dat in the browser: its exact bytes under one key of the
// page's local storage, read whole at every load and replaced whole at
// every save. Storage the browser refuses (a private window, a full quota,
// storage switched off) reads as no file and fails a save, which the game
// reports as it reports any failed save.
//
// Every tab of the game shares the key. A save holds the browser's lock of
// that name (Web Locks) while it reads the bytes again and replaces them, so
// that no tab's save erases another's; while another tab holds it, the
// page's loop runs on, for a few seconds at most, and then the save goes on
// without it and says so on the console. A browser without Web Locks saves
// without the lock. A stored value holding a character the page never
// writes (above U+00FF, from a hand edit or another program) reads as far as
// the first such character, and is kept under a key of its own before a save
// replaces it.
class BrowserStorage : public board::RankingStorage {
  public:
    // How long a save waits for another tab's lock before it saves without it.
    static constexpr std::int64_t kLockWaitNs = 3'000'000'000;

    // The loop a save waits on, made after the game it serves.
    void attach(PageLoop& loop) { loop_ = &loop; }
    // The page's answer to a request for the lock; true when it was one.
    bool take(const PageEvent& event);

    // The file's bytes as stored, or none.
    std::optional<std::string> stored() const;
    // Each time this page replaced the bytes.
    std::function<void()> onStored;

    std::optional<std::string> read(std::size_t maxBytes) override;
    bool replace(std::size_t maxBytes, const Placing& place) override;

  private:
    bool store(const std::string& bytes);
    // Asks for the lock and runs the page's loop until it is granted or the
    // wait is over; true when it is held.
    bool lock();

    PageLoop* loop_ = nullptr;
    int request_ = 0;  // the last request for the lock
    bool granted_ = false;
};

}  // namespace web
