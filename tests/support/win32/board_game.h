// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/wiring.h"
#include "board/clock.h"
#include "board/services.h"
#include "game/game_window.h"
#include "game/home_page.h"
#include "support/fakes.h"
#include "support/temporary_folder.h"
#include "support/win32/folder_storage.h"
#include "support/win32/scripted_player.h"
#include "win32/code_page.h"
#include "win32/dialogs.h"
#include "win32/fonts.h"
#include "win32/frame/frame.h"
#include "win32/text_metrics.h"

// The game composed as kelvora.exe composes it (app::Game with the Win32
// services), in the real Win32 window with
// its real controls, dialogs, fonts, code page and storage, on the test
// program's own thread. Only what would reach outside the test, or what a
// test must decide, is replaced: the draws come from a fixed sequence, the
// shell records, the ranking file lives in a folder of the test's own, and
// time is virtual: the window's alarm does not wake it, the test does, by
// moving the monotonic time on to the moment the alarm asked for and posting
// the wake-up the alarm would have posted.
namespace window_test {

inline constexpr std::int64_t kNsPerMs = 1'000'000;

// Monotonic time that moves only when the test moves it, and the alarm that
// notes when the window wants waking.
class VirtualTime : public frontend::Alarm {
  public:
    VirtualTime(HWND window, UINT message) : window_(window), message_(message) {}

    void wakeIn(std::int64_t aheadNs) override;
    void cancel() override { wakeAt_.reset(); }
    bool waiting() const override { return wakeAt_.has_value(); }
    void woken() override {}

    std::int64_t now() const { return now_; }
    // Moves time on to the wake-up asked for and wakes the window; false
    // when no wake-up is awaited.
    bool wakeAsAsked();
    // Time passes without a wake-up (the player waits before "Start").
    void idle(std::int64_t ns) { now_ += ns; }

  private:
    HWND window_;
    UINT message_;
    std::int64_t now_ = 10'000 * kNsPerMs;
    std::optional<std::int64_t> wakeAt_;
};

using testing_support::RecordingShell;
using testing_support::TemporaryFolder;

class BoardGame {
  public:
    BoardGame();
    ~BoardGame();
    BoardGame(const BoardGame&) = delete;
    BoardGame& operator=(const BoardGame&) = delete;

    board::Form& form() { return window.form(); }
    HWND handle() const { return frame->handle(); }
    VirtualTime& time() { return *time_; }
    board::Clock::Ms now() const { return clock.now(); }

    // Runs the window's message loop, calling `pass` once per turn of
    // whatever loop is running (the game's own or a dialog's), until the
    // program ends or `pass` gives up (returns false). False when it gave
    // up or ran out of turns.
    bool play(const std::function<bool()>& pass, int maxPasses = 400'000);

    // Set by a pass: time stays where it is until the next pass, so that
    // what the pass posted is handled at this very moment.
    bool holdTime = false;

    std::optional<std::string> rankingBytes();
    const std::filesystem::path& folder() const { return folder_.path(); }

    TemporaryFolder folder_;
    // The window's Load makes the program's folder current; the test gets
    // its own back before that folder is removed.
    testing_support::CurrentFolderGuard startFolder;
    win32::Fonts fonts;
    win32::Win32Dialogs dialogs;
    testing_support::ScriptedRandom random;  // a fixed sequence: the same game every run
    RecordingShell shell;
    win32::Win32TextMetrics metrics;
    FolderStorage storage;
    win32::Win32CodePage932 codePage;
    app::Game composed;  // the modules and the services above, wired
    board::Clock& clock = composed.clock;
    game::GameWindow& window = composed.window;
    std::unique_ptr<win32::Frame> frame;
    bool ended = false;

  private:
    VirtualTime* time_ = nullptr;
    HWND pump_ = nullptr;
};

}  // namespace window_test
