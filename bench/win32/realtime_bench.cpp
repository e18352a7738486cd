// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "board/clock.h"
#include "board/layout.h"
#include "board/system_random.h"
#include "frontend/draw_ahead.h"
#include "frontend/tick_schedule.h"
#include "game/game_window.h"
#include "game/home_page.h"
#include "real_player.h"
#include "run_figures.h"
#include "support/fakes.h"
#include "support/temporary_folder.h"
#include "support/win32/folder_storage.h"
#include "support/win32/scripted_player.h"
#include "thread_timeline.h"
#include "tick_recorder.h"
#include "timer_schedule.h"
#include "win32/code_page.h"
#include "win32/dialogs.h"
#include "win32/fonts.h"
#include "win32/frame/frame.h"
#include "win32/text_metrics.h"
#include "win32/wake_timer.h"
#include "win32/windows_files.h"

// The real-time figures of the Windows build, under Wine on Debian: a whole
// game in the real Win32 window, composed as kelvora.exe composes it and
// played by a scripted player, then a bare reference loop that arms the very
// schedule of timer ticks that game ran on a window's message loop through
// the game's own driver (the high-resolution waitable timer whose thread
// posts a wake-up, and the tick schedule), with nothing behind the timers:
// how late each tick comes against its due time, the end against "Start" +
// the round's length, the CPU over the game, the peak working set, and the start-up to
// the first frame (the reference: to its loop's first pass). Each run is a
// child process of its own. A tool of ours, not the game.
// LEAD_US, for trying other drivers, asks the reference loop's waitable timer
// for each wake-up that many microseconds early (0, the game's driver).
//   kelvora_bench_win32_realtime [PAIRS [LEAD_US]]
namespace {

using bench::kNsPerMs;
using bench::milliseconds;
using bench::parse;
using bench::print;
using bench::Printed;
constexpr const wchar_t* kReferenceFlag = L"--reference";
constexpr const wchar_t* kStartupFlag = L"--startup";
constexpr const wchar_t* kGameFlag = L"--game";
// Wine's server writes a changed registry out this long after the change,
// and a little more.
constexpr std::int64_t kWineRegistrySaveNs = 32'000'000'000;
constexpr const wchar_t* kStartupGameFlag = L"--startup-game";

std::int64_t cpuNanoseconds() {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
        return 0;
    }
    const auto ns = [](const FILETIME& t) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                         t.dwLowDateTime) *
               100;
    };
    return ns(kernel) + ns(user);
}

double peakWorkingSetMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
        return 0;
    }
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

// Runs this program again with the given arguments and gives back what it
// printed, or nothing when it failed. `spawnNs` gets the performance counter
// just before the child was created.
std::optional<std::string> runSelf(const std::wstring& arguments, std::int64_t* spawnNs) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return std::nullopt;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    if (spawnNs != nullptr) {
        *spawnNs = win32::performanceCounterNanoseconds();
    }
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &process);
    CloseHandle(writeEnd);
    std::string text;
    if (started) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            text.append(buffer, got);
        }
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(readEnd);
    DWORD code = 1;
    if (started) {
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    if (!started || code != 0) {
        return std::nullopt;
    }
    return text;
}

// A message-only window whose procedure hands the driver's wake-ups to it.
class LoopWindow {
  public:
    LoopWindow()
        : window_(window_test::makeMessageWindow(L"KelvoraBenchReferenceLoop",
                                                 &LoopWindow::procedure, this)) {}
    ~LoopWindow() { DestroyWindow(window_); }
    LoopWindow(const LoopWindow&) = delete;
    LoopWindow& operator=(const LoopWindow&) = delete;

    HWND handle() const { return window_; }
    std::function<void()> onWake;

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == win32::kWakeMessage) {
            auto* self = reinterpret_cast<LoopWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            if (self != nullptr && self->onWake) {
                self->onWake();
            }
            return 0;
        }
        return DefWindowProcW(window, message, w, l);
    }

    HWND window_ = nullptr;
};

int runMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// Asks the platform's alarm for each wake-up `leadNs` early, so that a timer
// that fires late still wakes the loop in time; the schedule then waits out
// the rest by posting itself wake-ups. Only for trying what a driver could
// do where the waitable timer fires late, as it does under Wine.
class EarlyAlarm : public frontend::Alarm {
  public:
    EarlyAlarm(frontend::Alarm& alarm, std::int64_t leadNs) : alarm_(alarm), leadNs_(leadNs) {}
    void wakeIn(std::int64_t aheadNs) override {
        alarm_.wakeIn(aheadNs > leadNs_ ? aheadNs - leadNs_ : 0);
    }
    void cancel() override { alarm_.cancel(); }
    bool waiting() const override { return alarm_.waiting(); }
    void woken() override { alarm_.woken(); }

  private:
    frontend::Alarm& alarm_;
    std::int64_t leadNs_;
};

// The real dialogs, noting when the first of them was asked for.
class NotedDialogs : public board::Dialogs {
  public:
    explicit NotedDialogs(board::Dialogs& dialogs) : dialogs_(dialogs) {}
    int message(const std::u16string& text, board::MessageButtons buttons,
                const std::u16string& title) override {
        note();
        return dialogs_.message(text, buttons, title);
    }
    std::u16string input(const std::u16string& prompt, const std::u16string& title) override {
        note();
        return dialogs_.input(prompt, title);
    }
    std::int64_t firstNs = -1;  // performance counter at the first dialog's call

  private:
    void note() {
        if (firstNs < 0) {
            firstNs = win32::performanceCounterNanoseconds();
        }
    }
    board::Dialogs& dialogs_;
};

// The game composed as kelvora.exe composes it (src/app/win32/main.cpp),
// with the ranking file in a folder of its own and no home page opened. The
// window's driver is the game's (`Timing::real()`), its time source noted so
// that each tick's due time can be put on the performance counter.
struct Win32Game {
    // With a timeline, the window's alarm is noted in it.
    explicit Win32Game(HINSTANCE instance, bench::ThreadTimeline* timeline = nullptr)
        : fonts(instance),
          dialogs(instance, [this] { return frame ? frame->handle() : nullptr; }),
          noted(dialogs),
          metrics(fonts),
          storage(folder.path()),
          window({clock,
                  {noted, random, shell, metrics, storage.storage, codePage},
                  game::homePageAddress(storage.files.programFolder())},
                 app::gameRules()) {
        window.show();
        frontend::measureAhead(metrics, frontend::textsToDrawAhead(
                                            window.form(), app::captionsShownLater(window.form())));
        win32::Timing timing = win32::Timing::real();
        // The driver's first look at the time is when it starts: real time
        // is then that far ahead of the clock.
        timing.source = [this] {
            const std::int64_t now = win32::performanceCounterNanoseconds();
            if (offsetNs < 0) {
                offsetNs = now - clock.now() * kNsPerMs;
            }
            return now;
        };
        if (timeline) {
            timing.makeAlarm = [timeline, make = std::move(timing.makeAlarm)](HWND to, UINT wake) {
                return timeline->watchAlarm(make(to, wake));
            };
        }
        frame = std::make_unique<win32::Frame>(instance, window.host(), fonts, metrics,
                                               std::move(timing));
        frame->onEnded = [] { PostQuitMessage(0); };
        frame->drawAheadOfTime(app::captionsShownLater(window.form()));
    }

    testing_support::TemporaryFolder folder;
    const win32::Fonts fonts;
    board::Clock clock;
    win32::Win32Dialogs dialogs;
    NotedDialogs noted;
    board::SystemRandom random;
    testing_support::RecordingShell shell;  // opens nothing
    const win32::Win32TextMetrics metrics;
    window_test::FolderStorage storage;
    const win32::Win32CodePage932 codePage;
    game::GameWindow window;
    std::unique_ptr<win32::Frame> frame;
    std::int64_t offsetNs = -1;
};

// For finding where a game loses time, to stderr: every tick from 20 ms
// before the end's tick to 600 ms after it, with its timer's place among the
// form's timers and its due time against the end's. To stdout, for the
// table: every tick more than 3 ms late, and what the window's thread did
// from its due time to its run, the longest first; then those summed over
// the late ticks, and over the latest 1 % of the ticks (the 99th
// percentile's).
void traceLateTicks(const bench::Run& run, const std::vector<int>& places, std::int64_t offsetNs,
                    const bench::ThreadTimeline& timeline) {
    const auto printSummed = [](const std::map<std::string, std::int64_t>& summed,
                                const std::string& over) {
        std::vector<std::pair<std::string, std::int64_t>> sorted(summed.begin(), summed.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& x, const auto& y) { return x.second > y.second; });
        for (const auto& [what, ns] : sorted) {
            if (ns >= 5'000) {
                std::printf("late: summed over %s: %s %.2f ms\n", over.c_str(), what.c_str(),
                            milliseconds(ns));
            }
        }
    };
    std::vector<std::int64_t> sortedLateness = run.lateness;
    std::sort(sortedLateness.begin(), sortedLateness.end());
    const std::int64_t tailFrom =
        sortedLateness.empty() ? 0 : sortedLateness[sortedLateness.size() * 99 / 100];
    std::map<std::string, std::int64_t> tail;
    int inTail = 0;
    std::map<std::string, std::int64_t> causes;
    int late = 0;
    for (std::size_t i = 0; i < run.lateness.size(); ++i) {
        const board::Clock::Ms after = run.due[i] - run.endDue;
        if (after >= -20 && after <= 600) {
            std::fprintf(stderr, "tick timer %d at end%+lld ms: %.3f ms late\n", places[i],
                         static_cast<long long>(after), milliseconds(run.lateness[i]));
        }
        const std::int64_t dueNs = offsetNs + run.due[i] * kNsPerMs;
        const std::int64_t ranNs = dueNs + run.lateness[i];
        if (run.lateness[i] > 0 && run.lateness[i] >= tailFrom) {
            ++inTail;
            for (const auto& [what, ns] : timeline.during(dueNs, ranNs)) {
                tail[what] += ns;
            }
        }
        if (run.lateness[i] <= 3 * kNsPerMs) {
            continue;
        }
        ++late;
        std::string named;
        for (const auto& [what, ns] : timeline.during(dueNs, ranNs)) {
            causes[what] += ns;
            if (ns < 5'000) {
                continue;  // under 0.01 ms
            }
            char part[200];
            std::snprintf(part, sizeof part, "%s%s %.2f", named.empty() ? "" : "; ", what.c_str(),
                          milliseconds(ns));
            named += part;
        }
        // The wake-up meant for it: when the alarm was asked to go off, and
        // when the window began to handle the wake-up after that.
        char alarm[160] = "";
        if (const std::int64_t alarmNs = timeline.alarmDueBefore(dueNs); alarmNs >= 0) {
            const std::int64_t wokenNs = timeline.wakeUpFrom(alarmNs);
            std::snprintf(
                alarm, sizeof alarm, " [alarm asked for %+.2f, its wake-up handled at %+.2f]",
                milliseconds(alarmNs - dueNs), wokenNs >= 0 ? milliseconds(wokenNs - dueNs) : 0.0);
        }
        std::printf("late: timer %d at end%+lld ms, %.2f ms late: %s%s\n", places[i],
                    static_cast<long long>(after), milliseconds(run.lateness[i]), named.c_str(),
                    alarm);
    }
    printSummed(causes, "the " + std::to_string(late) + " late ticks");
    char over[120];
    std::snprintf(over, sizeof over, "the latest 1 %% of the ticks (%d, from %.3f ms late)", inTail,
                  milliseconds(tailFrom));
    printSummed(tail, over);
}

constexpr int kBeforeStartMs = 1000;  // the window settles before "Start"

// The game in the real window, played by the scripted player; its timers'
// ticks are written to `schedulePath` for the reference loop.
int playTheGame(const std::wstring& schedulePath) {
    bench::ThreadTimeline timeline;
    Win32Game g(GetModuleHandleW(nullptr), &timeline);
    if (!g.frame->handle()) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    bench::Win32Player player(*g.frame, g.window.host());
    bench::GameTicks ticks(g.window.form().timers(), g.window.form().Ed, cpuNanoseconds);
    g.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms due) {
        const bool end = ticks.tick(timer, due, win32::performanceCounterNanoseconds(), g.offsetNs);
        timeline.tick(ticks.places.back());
        if (end) {
            player.endBegan();
        }
    };
    player.onStart = [&ticks] { ticks.starting(); };
    g.frame->open();
    timeline.watch(g.frame->handle());
    player.startIn(kBeforeStartMs);
    // The game's own loop (win32::Frame::run), each wait and message noted.
    timeline.runMessageLoop(win32::kWakeMessage);
    bench::Run& run = ticks.run;
    run.startNs = player.startedNs();
    if (!ticks.ended() || !bench::saveSchedule(ticks.schedule, std::string(schedulePath.begin(),
                                                                           schedulePath.end()))) {
        std::fprintf(stderr, "the game did not end\n");
        return 1;
    }
    // The timeline is the benchmark's, not the game's memory.
    run.printFigures(peakWorkingSetMegabytes() -
                     static_cast<double>(timeline.bytes()) / (1024.0 * 1024.0));
    std::fprintf(stderr, "the end's tick to its first dialog asked for: %.3f ms\n",
                 milliseconds(g.noted.firstNs - run.endNs));
    print("clicks", player.clicks());
    print("dialogs", player.dialogs());
    // Last: lines of text, after every figure.
    traceLateTicks(run, ticks.places, g.offsetNs, timeline);
    return 0;
}

// The reference loop on the schedule in the file: the game's driver, made of
// the same parts as the game window's clock, so that its offset can be read.
int runTheReference(const std::wstring& schedulePath, std::int64_t leadNs) {
    const std::string path(schedulePath.begin(), schedulePath.end());
    const bench::TimerSchedule schedule = bench::loadSchedule(path);
    if (schedule.ticks.empty()) {
        std::fprintf(stderr, "no schedule in %s\n", path.c_str());
        return 1;
    }
    LoopWindow window;
    board::Clock clock;
    win32::WakeTimer timer(window.handle(), win32::kWakeMessage);
    EarlyAlarm alarm(timer, leadNs);
    frontend::TickSchedule driver(
        clock, [&clock](board::Clock::Ms to) { clock.advanceTo(to); }, alarm,
        win32::performanceCounterNanoseconds, win32::kRunEarlyNs, win32::kMaxLeadNs);
    window.onWake = [&driver] { driver.wake(); };
    bench::ReferenceTimers timers(clock, schedule);
    bench::ReferenceTicks ticks(schedule, timers, cpuNanoseconds);
    clock.onTick = [&](const board::Timer& t, board::Clock::Ms due) {
        if (ticks.tick(t, due, win32::performanceCounterNanoseconds(), driver.offset())) {
            PostQuitMessage(0);
        }
    };
    if (!timer.ready()) {
        std::fprintf(stderr, "no waitable timer\n");
        return 1;
    }
    driver.start();
    runMessageLoop();
    if (const std::string failure = ticks.failure(); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    ticks.printFigures(peakWorkingSetMegabytes());
    print("high_resolution", timer.highResolution() ? 1 : 0);
    return 0;
}

// Start-up of the bare loop: its window and driver made, to the end of the
// message loop's first pass.
int startUp(std::int64_t mainNs) {
    LoopWindow window;
    board::Clock clock;
    win32::WakeTimer timer(window.handle(), win32::kWakeMessage);
    frontend::TickSchedule driver(
        clock, [&clock](board::Clock::Ms to) { clock.advanceTo(to); }, timer,
        win32::performanceCounterNanoseconds, win32::kRunEarlyNs);
    driver.start();
    std::int64_t doneNs = -1;
    window.onWake = [&] {
        doneNs = win32::performanceCounterNanoseconds();
        PostQuitMessage(0);
    };
    PostMessageW(window.handle(), win32::kWakeMessage, 0, 0);
    runMessageLoop();
    std::printf("main_ns %lld\nfirst_pass_ns %lld\n", static_cast<long long>(mainNs),
                static_cast<long long>(doneNs));
    return 0;
}

// Start-up of the game: composed as the program does it, the window opened
// (which paints its first frame), to the end of the message loop's first pass.
int startUpTheGame(std::int64_t mainNs) {
    Win32Game g(GetModuleHandleW(nullptr));
    LoopWindow after;
    std::int64_t doneNs = -1;
    after.onWake = [&] {
        doneNs = win32::performanceCounterNanoseconds();
        PostQuitMessage(0);
    };
    g.frame->open();
    PostMessageW(after.handle(), win32::kWakeMessage, 0, 0);
    runMessageLoop();
    std::printf("main_ns %lld\nfirst_pass_ns %lld\n", static_cast<long long>(mainNs),
                static_cast<long long>(doneNs));
    return doneNs < 0 ? 1 : 0;
}

std::vector<std::int64_t> startUps(const wchar_t* flag, int count) {
    std::vector<std::int64_t> times;
    for (int i = 0; i < count; ++i) {
        std::int64_t spawnNs = 0;
        const std::optional<std::string> text = runSelf(flag, &spawnNs);
        if (!text) {
            return {};
        }
        times.push_back(static_cast<std::int64_t>(parse(*text).at("first_pass_ns")) - spawnNs);
    }
    std::sort(times.begin(), times.end());
    return times;
}

// The figures a game printed, and its lines naming its late ticks.
struct GameRun {
    Printed figures;
    std::vector<std::string> late;
};

GameRun parseGame(const std::string& text) {
    GameRun run;
    std::istringstream in(text);
    std::string line, figures;
    while (std::getline(in, line)) {
        if (line.rfind("late: ", 0) == 0) {
            run.late.push_back(line.substr(6));
        } else {
            figures += line + "\n";
        }
    }
    run.figures = parse(figures);
    return run;
}

void report(const std::vector<std::pair<GameRun, Printed>>& pairs,
            const std::vector<std::int64_t>& gameStarts,
            const std::vector<std::int64_t>& referenceStarts) {
    const std::vector<bench::FigureRow> rows =
        bench::figureRows("<= 1; 1.5x", "<= 3; 1.5x", "peak working set (MB)", "");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [gameRun, reference] = pairs[i];
        const Printed& game = gameRun.figures;
        std::printf(
            "Run %zu of %zu: the real Win32 window under Wine, %.0f clicks, %.0f dialogs; "
            "then the bare reference loop on the game's recorded timer schedule\n",
            i + 1, pairs.size(), game.at("clicks"), game.at("dialogs"));
        bench::printSideBySide(game, reference, rows);
        std::printf("%-40s %10s %10.0f\n", "high-resolution waitable timer (1 = yes)", "",
                    reference.at("high_resolution"));
        std::printf("%-40s %10s %10.0f\n", "ticks off the game's schedule", "",
                    reference.at("schedule_differences"));
        bench::printLatestTicks(game, reference);
        std::printf(
            "The game's ticks more than 3 ms late, and what its window's thread did from "
            "each one's due time to its run (ms; [times from its due time])\n");
        if (gameRun.late.empty()) {
            std::printf("  none\n");
        }
        for (const std::string& line : gameRun.late) {
            std::printf("  %s\n", line.c_str());
        }
    }
    const auto median = [](const std::vector<std::int64_t>& v) { return v[v.size() / 2]; };
    std::printf("Start-up, %zu runs each (ms; best, median, worst)\n", gameStarts.size());
    std::printf("%-40s %9.1f %9.1f %9.1f\n", "the game, to its first frame",
                milliseconds(gameStarts.front()), milliseconds(median(gameStarts)),
                milliseconds(gameStarts.back()));
    std::printf("%-40s %9.1f %9.1f %9.1f\n", "the reference loop, to its first pass",
                milliseconds(referenceStarts.front()), milliseconds(median(referenceStarts)),
                milliseconds(referenceStarts.back()));
    std::printf(
        "%-40s %9.2fx\n", "the game's median against the reference's",
        static_cast<double>(median(gameStarts)) / static_cast<double>(median(referenceStarts)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::int64_t mainNs = win32::performanceCounterNanoseconds();
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == kGameFlag && argc > 2) {
        return playTheGame(argv[2]);
    }
    if (mode == kReferenceFlag && argc > 3) {
        return runTheReference(argv[2], _wtoi(argv[3]) * std::int64_t{1000});
    }
    if (mode == kStartupFlag) {
        return startUp(mainNs);
    }
    if (mode == kStartupGameFlag) {
        return startUpTheGame(mainNs);
    }
    const int count = argc > 1 ? std::max(1, _wtoi(argv[1])) : 1;
    const std::wstring lead = argc > 2 ? argv[2] : L"0";
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"kvb", 0, file);
    const std::wstring schedulePath = file;
    // The start-ups first: the first of them starts Wine's desktop, whose
    // display driver rewrites its registry keys, and Wine's server writes a
    // changed registry out 30 s later, holding every Wine process up while
    // it does. The games are played once that is done, so that they measure
    // the game and not Wine's housekeeping.
    const std::int64_t firstStartNs = win32::performanceCounterNanoseconds();
    const std::vector<std::int64_t> gameStarts = startUps(kStartupGameFlag, 10);
    const std::vector<std::int64_t> referenceStarts = startUps(kStartupFlag, 10);
    if (gameStarts.empty() || referenceStarts.empty()) {
        std::fprintf(stderr, "a start-up run failed\n");
        return 1;
    }
    const std::int64_t registrySavedNs = firstStartNs + kWineRegistrySaveNs;
    if (const std::int64_t left = registrySavedNs - win32::performanceCounterNanoseconds();
        left > 0) {
        Sleep(static_cast<DWORD>(left / kNsPerMs));
    }
    std::vector<std::pair<GameRun, Printed>> pairs;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> game =
            runSelf(std::wstring(kGameFlag) + L" \"" + schedulePath + L"\"", nullptr);
        const std::optional<std::string> reference =
            game ? runSelf(std::wstring(kReferenceFlag) + L" \"" + schedulePath + L"\" " + lead,
                           nullptr)
                 : std::nullopt;
        if (!reference) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            DeleteFileW(schedulePath.c_str());
            return 1;
        }
        pairs.emplace_back(parseGame(*game), parse(*reference));
    }
    DeleteFileW(schedulePath.c_str());
    if (lead != L"0") {
        std::printf("(the reference loop's wake-ups asked for %ls us early)\n", lead.c_str());
    }
    report(pairs, gameStarts, referenceStarts);
    return 0;
}
