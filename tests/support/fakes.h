// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board/services.h"
#include "support/printers.h"
#include "support/text.h"

namespace testing_support {

// Draws taken from a script; once the script runs out, a fixed pseudo-random
// sequence, so long games stay reproducible.
class ScriptedRandom : public board::Random {
  public:
    void reseed(std::int64_t clockMs) override;
    float draw() override;

    // Queues draws; use pick() to queue the draw that chooses `k` out of `n`.
    void script(std::initializer_list<float> values);
    void pick(int k, int n);
    std::size_t pending() const { return script_.size(); }

    int reseeds = 0;
    std::int64_t lastReseedClock = -1;
    int draws = 0;

  private:
    std::deque<float> script_;
    std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// Waiting inside a handler in virtual time: each wait runs `whileWaiting`
// (the harness lets the ticks of that span run) and counts.
class FakeWaiting : public board::Waiting {
  public:
    double letEventsRun(double ms) override {
        ++waits;
        waitedMs += ms;
        if (whileWaiting) {
            whileWaiting(ms);
        }
        return ms;
    }
    // Virtual time: the waits so far.
    double nowMs() override { return waitedMs; }

    std::function<void(double ms)> whileWaiting;
    int waits = 0;
    double waitedMs = 0;
};

// A dialog as the fake saw it.
struct ShownDialog {
    enum Kind { Message, Input } kind;
    std::u16string text;  // message text or input prompt
    std::u16string title;
    board::MessageButtons buttons = board::MessageButtons::Ok;
};

// Modal dialogs that answer from a script and record what they showed.
class FakeDialogs : public board::Dialogs {
  public:
    int message(const std::u16string& text, board::MessageButtons buttons,
                const std::u16string& title) override;
    std::u16string input(const std::u16string& prompt, const std::u16string& title) override;

    std::vector<ShownDialog> shown;
    std::deque<int> answers;           // for Yes/No messages; No when none is queued
    std::deque<std::u16string> names;  // for input dialogs; Cancel (empty) when none is queued
    // Runs while each dialog is "open", e.g. to advance the clock meanwhile.
    std::function<void(const ShownDialog&)> whileOpen;
};

// Half-width characters 0.5 em wide, full-width ones 1 em, height 1 em, with
// an em of 20 twips per point: a 48 pt piece "Co2" measures 1440 x 960.
class FixedMetrics : public board::TextMetrics {
  public:
    board::SizeF size(const std::u16string& caption, const board::Font& font) const override;
};

class RecordingShell : public board::Shell {
  public:
    void open(const std::u16string& address) override { opened.push_back(address); }
    std::vector<std::u16string> opened;
};

}  // namespace testing_support
