#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/clock.h"
#include "timer_schedule.h"
#include "win32/realtime_driver.h"
#include "win32/tick_schedule.h"
#include "win32/wake_timer.h"

// The real-time figures of the Windows build's event loop, under Wine on
// Debian: a bare reference loop that arms the game's timer schedule on a
// window's message loop through the game's own driver (the high-resolution
// waitable timer whose thread posts a wake-up, and the tick schedule), with
// nothing behind the timers: how late each tick comes against its due time,
// the end against "Start" + 60,000 ms, the CPU over the round, the peak
// working set, and the start-up to the loop's first pass. Each figure comes
// from a child process of its own. The schedule is a file written by the
// Linux build's kelvora_bench_schedule (a whole round played in virtual time
// by the core). A tool of ours, not the game.
// LEAD_US, for trying other drivers, asks the waitable timer for each wake-up
// that many microseconds early (0, the game's driver, unless given).
//   kelvora_bench_win32_realtime SCHEDULE [RUNS [LEAD_US]]
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr std::int64_t kGameNs = 60'000 * kNsPerMs;
constexpr const wchar_t* kReferenceFlag = L"--reference";
constexpr const wchar_t* kStartupFlag = L"--startup";

double milliseconds(std::int64_t ns) {
    return static_cast<double>(ns) / kNsPerMs;
}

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

void print(const char* name, double value) {
    std::printf("%s %.6f\n", name, value);
}

using Printed = std::map<std::string, double>;

Printed parse(const std::string& text) {
    Printed values;
    std::istringstream in(text);
    std::string name;
    double value = 0;
    while (in >> name >> value) {
        values[name] = value;
    }
    return values;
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
    LoopWindow() {
        WNDCLASSW kind{};
        kind.lpfnWndProc = &LoopWindow::procedure;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.lpszClassName = L"KelvoraBenchReferenceLoop";
        RegisterClassW(&kind);
        window_ = CreateWindowExW(0, kind.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  kind.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~LoopWindow() { DestroyWindow(window_); }
    LoopWindow(const LoopWindow&) = delete;
    LoopWindow& operator=(const LoopWindow&) = delete;

    HWND handle() const { return window_; }
    std::function<void()> onWake;

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == win32::RealTimeDriver::kWakeMessage) {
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
// do where the waitable timer fires late (under Wine, by about 1 ms).
class EarlyAlarm : public win32::Alarm {
  public:
    EarlyAlarm(win32::Alarm& alarm, std::int64_t leadNs) : alarm_(alarm), leadNs_(leadNs) {}
    void wakeIn(std::int64_t aheadNs) override {
        alarm_.wakeIn(aheadNs > leadNs_ ? aheadNs - leadNs_ : 0);
    }
    void cancel() override { alarm_.cancel(); }

  private:
    win32::Alarm& alarm_;
    std::int64_t leadNs_;
};

// The reference loop on the schedule in the file: the game's driver, made of
// the same parts as win32::RealTimeDriver, so that its offset can be read.
int runTheReference(const std::wstring& schedulePath, std::int64_t leadNs) {
    const std::string path(schedulePath.begin(), schedulePath.end());
    const bench::TimerSchedule schedule = bench::loadSchedule(path);
    if (schedule.ticks.empty()) {
        std::fprintf(stderr, "no schedule in %s\n", path.c_str());
        return 1;
    }
    LoopWindow window;
    board::Clock clock;
    win32::WakeTimer timer(window.handle(), win32::RealTimeDriver::kWakeMessage);
    EarlyAlarm alarm(timer, leadNs);
    win32::TickSchedule driver(
        clock, [&clock](board::Clock::Ms to) { clock.advanceTo(to); }, alarm,
        win32::performanceCounterNanoseconds, win32::RealTimeDriver::kRunEarlyNs);
    window.onWake = [&driver] { driver.wake(); };
    bench::ReferenceTimers timers(clock, schedule);
    std::vector<std::int64_t> lateness;
    lateness.reserve(schedule.ticks.size());
    std::vector<bench::ScheduledTick> ran;  // to check the replay against the schedule
    ran.reserve(schedule.ticks.size());
    std::int64_t startNs = -1, endNs = -1, cpuAtStart = 0, cpuAtEnd = 0;
    clock.onTick = [&](const board::Timer& t, board::Clock::Ms due) {
        const std::int64_t now = win32::performanceCounterNanoseconds();
        if (startNs < 0 && due >= timers.startsAt()) {
            startNs = driver.offset() + timers.startsAt() * kNsPerMs;
            cpuAtStart = cpuNanoseconds();
        }
        const int place = timers.placeOf(t);
        if (place < 0) {
            return;
        }
        lateness.push_back(now - (driver.offset() + due * kNsPerMs));
        ran.push_back({place, t.interval(), due});
        if (endNs < 0 && place == schedule.endTimer) {
            endNs = now;
            cpuAtEnd = cpuNanoseconds();
        }
        if (lateness.size() == schedule.ticks.size()) {
            PostQuitMessage(0);
        }
    };
    if (!timer.ready()) {
        std::fprintf(stderr, "no waitable timer\n");
        return 1;
    }
    driver.start();
    runMessageLoop();
    if (endNs < 0 || lateness.size() != schedule.ticks.size()) {
        std::fprintf(stderr, "the reference loop ran %zu of %zu ticks\n", lateness.size(),
                     schedule.ticks.size());
        return 1;
    }
    const bench::LatenessFigures f = bench::latenessFigures(lateness);
    print("ticks", static_cast<double>(f.ticks));
    print("median_ms", milliseconds(f.medianNs));
    print("p99_ms", milliseconds(f.p99Ns));
    print("worst_ms", milliseconds(f.worstNs));
    print("earliest_ms", milliseconds(f.earliestNs));
    print("latest_ms", milliseconds(f.latestNs));
    print("end_ms", milliseconds(endNs - startNs - kGameNs));
    print("cpu_percent", 100.0 * static_cast<double>(cpuAtEnd - cpuAtStart) /
                             static_cast<double>(endNs - startNs));
    print("peak_mb", peakWorkingSetMegabytes());
    print("high_resolution", timer.highResolution() ? 1 : 0);
    print("schedule_differences", static_cast<double>(bench::scheduleDifferences(schedule, ran)));
    return 0;
}

// Start-up of the bare loop: its window and driver made, to the end of the
// message loop's first pass.
int startUp(std::int64_t mainNs) {
    LoopWindow window;
    board::Clock clock;
    win32::WakeTimer timer(window.handle(), win32::RealTimeDriver::kWakeMessage);
    win32::TickSchedule driver(
        clock, [&clock](board::Clock::Ms to) { clock.advanceTo(to); }, timer,
        win32::performanceCounterNanoseconds, win32::RealTimeDriver::kRunEarlyNs);
    driver.start();
    std::int64_t doneNs = -1;
    window.onWake = [&] {
        doneNs = win32::performanceCounterNanoseconds();
        PostQuitMessage(0);
    };
    PostMessageW(window.handle(), win32::RealTimeDriver::kWakeMessage, 0, 0);
    runMessageLoop();
    std::printf("main_ns %lld\nfirst_pass_ns %lld\n", static_cast<long long>(mainNs),
                static_cast<long long>(doneNs));
    return 0;
}

void report(const std::vector<Printed>& runs, const std::vector<std::int64_t>& startups) {
    struct Row {
        const char* name;
        const char* label;
        const char* goal;
    };
    const Row rows[] = {
        {"median_ms", "tick off its due time, median (ms)", "<= 1"},
        {"p99_ms", "tick off its due time, 99th pct (ms)", "<= 3"},
        {"worst_ms", "tick off its due time, worst (ms)", "<= 5"},
        {"earliest_ms", "  earliest tick (ms, negative = early)", ""},
        {"latest_ms", "  latest tick (ms)", ""},
        {"end_ms", "end against Start + 60,000 ms (ms)", "within 2"},
        {"cpu_percent", "CPU over the round (% of one core)", "<= 3"},
        {"peak_mb", "peak working set (MB)", ""},
        {"ticks", "timer ticks", ""},
        {"high_resolution", "high-resolution waitable timer (1 = yes)", ""},
        {"schedule_differences", "ticks off the round's schedule", "0"},
    };
    std::printf("The bare Win32 reference loop, %zu runs of a round's timer schedule\n",
                runs.size());
    std::printf("%-42s", "figure");
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::printf(" %8s%zu", "run ", i + 1);
    }
    std::printf(" %10s\n", "goal");
    for (const Row& row : rows) {
        std::printf("%-42s", row.label);
        for (const Printed& run : runs) {
            std::printf(" %9.3f", run.at(row.name));
        }
        std::printf(" %10s\n", row.goal);
    }
    std::vector<std::int64_t> sorted = startups;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%-42s %9.1f %9.1f %9.1f (best, median, worst of %zu)\n",
                "start-up to the first pass (ms)", milliseconds(sorted.front()),
                milliseconds(sorted[sorted.size() / 2]), milliseconds(sorted.back()),
                sorted.size());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::int64_t mainNs = win32::performanceCounterNanoseconds();
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == kReferenceFlag && argc > 3) {
        return runTheReference(argv[2], _wtoi(argv[3]) * std::int64_t{1000});
    }
    if (mode == kStartupFlag) {
        return startUp(mainNs);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: kelvora_bench_win32_realtime SCHEDULE [RUNS [LEAD_US]]\n");
        return 2;
    }
    const std::wstring schedulePath = argv[1];
    const int count = argc > 2 ? std::max(1, _wtoi(argv[2])) : 1;
    const std::wstring lead = argc > 3 ? argv[3] : L"0";
    std::vector<Printed> runs;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> text =
            runSelf(std::wstring(kReferenceFlag) + L" \"" + schedulePath + L"\" " + lead, nullptr);
        if (!text) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        runs.push_back(parse(*text));
    }
    std::vector<std::int64_t> startups;
    for (int i = 0; i < 10; ++i) {
        std::int64_t spawnNs = 0;
        const std::optional<std::string> text = runSelf(kStartupFlag, &spawnNs);
        if (!text) {
            std::fprintf(stderr, "start-up run %d failed\n", i + 1);
            return 1;
        }
        const Printed times = parse(*text);
        startups.push_back(static_cast<std::int64_t>(times.at("first_pass_ns")) - spawnNs);
    }
    if (lead != L"0") {
        std::printf("(each wake-up asked for %ls us early)\n", lead.c_str());
    }
    report(runs, startups);
    return 0;
}
