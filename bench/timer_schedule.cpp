// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer_schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace bench {

bool saveSchedule(const TimerSchedule& schedule, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    out << "end " << schedule.endTimer << '\n';
    for (const ScheduledTick& tick : schedule.ticks) {
        out << tick.timer << ' ' << tick.interval << ' ' << tick.due << '\n';
    }
    // Written out before the stream is tested, so that a failure on still buffered lines shows in
    // the result.
    out.flush();
    return static_cast<bool>(out);
}

TimerSchedule loadSchedule(const std::string& path) {
    TimerSchedule schedule;
    std::ifstream in(path);
    std::string word;
    // A file that cannot be opened fails here too, at the first read.
    if (!(in >> word >> schedule.endTimer) || word != "end") {
        return {};
    }
    ScheduledTick tick;
    while (in >> tick.timer >> tick.interval >> tick.due) {
        // The constructor of ReferenceTimers uses the timer as an index into vectors of kTimers
        // entries, so one place outside 0 to 25 rejects the whole file.
        if (tick.timer < 0 || tick.timer >= ReferenceTimers::kTimers || tick.interval <= 0) {
            return {};
        }
        schedule.ticks.push_back(tick);
    }
    return schedule;
}

// A timer's ticks make one run for as long as they keep its interval; the
// run was enabled one interval before its first tick.
ReferenceTimers::ReferenceTimers(board::Clock& clock, const TimerSchedule& schedule)
    : clock_(clock), ticksLeft_(kTimers, 0), director_(clock, 0) {
    std::vector<board::Clock::Ms> lastTick(kTimers, -1);
    // Where each timer's latest run stands in runs_; these places hold only until the sort below.
    std::vector<std::size_t> openAt(kTimers, 0);
    for (const ScheduledTick& tick : schedule.ticks) {
        const auto t = static_cast<std::size_t>(tick.timer);
        // With interval 30, ticks of one timer due at 130, 160 and 190 make one run that starts at
        // 100 and has 3 ticks. A next tick at 400 is not 190 + 30, so it opens a second run, which
        // starts at 370.
        const bool goesOn = lastTick[t] >= 0 && runs_[openAt[t]].interval == tick.interval &&
                            tick.due == lastTick[t] + tick.interval;
        if (goesOn) {
            ++runs_[openAt[t]].ticks;
        } else {
            openAt[t] = runs_.size();
            runs_.push_back({tick.timer, tick.interval, tick.due - tick.interval, 1});
        }
        lastTick[t] = tick.due;
    }
    // direct() walks the runs once from front to back and needs them by start. Runs with the same
    // start keep the order of their first ticks in the schedule.
    std::stable_sort(runs_.begin(), runs_.end(),
                     [](const Run& a, const Run& b) { return a.start < b.start; });
    if (!runs_.empty()) {
        startsAt_ = runs_.front().start;
    }
    for (int i = 0; i < kTimers; ++i) {
        timers_.push_back(std::make_unique<board::Timer>(clock, 0));
        board::Timer& timer = *timers_.back();
        // The reference to the timer stays good while timers_ grows, because the vector holds
        // pointers and the timers themselves do not move.
        timer.onTimer = [this, i, &timer] {
            if (--ticksLeft_[static_cast<std::size_t>(i)] <= 0) {
                timer.setEnabled(false);
            }
        };
    }
    // After every other tick due at the same moment, so that a timer whose
    // run ends on a tick is enabled again only after that tick.
    director_.setTiePriority(1'000'000);
    director_.onTimer = [this] { direct(); };
    // Enables the runs that are already due and sets the director for the next one; without this
    // first call nothing would ever tick.
    direct();
}

ReferenceTimers::~ReferenceTimers() {
    director_.retire();
    for (auto& timer : timers_) {
        timer->retire();
    }
}

int ReferenceTimers::placeOf(const board::Timer& timer) const {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].get() == &timer) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Starts every run whose time has come, then sets the director for the next start. At 1000 with
// the next run at 1250, it waits 250 ms. After the last run it stays disabled.
void ReferenceTimers::direct() {
    const board::Clock::Ms now = clock_.now();
    for (; nextRun_ < runs_.size() && runs_[nextRun_].start <= now; ++nextRun_) {
        const Run& run = runs_[nextRun_];
        board::Timer& timer = *timers_[static_cast<std::size_t>(run.timer)];
        timer.setEnabled(false);
        timer.setInterval(run.interval);
        ticksLeft_[static_cast<std::size_t>(run.timer)] = run.ticks;
        timer.setEnabled(true);
    }
    // The loop stopped at a start later than now, so the interval set here is at least 1.
    if (nextRun_ < runs_.size()) {
        // Enabled, so a new interval counts from now.
        director_.setInterval(static_cast<int>(runs_[nextRun_].start - now));
        director_.setEnabled(true);
    } else {
        director_.setEnabled(false);
    }
}

// Sorts both lists alike and compares them place by place, adding the difference in length. A tick
// missing early shifts the pairs behind it, which may then count as well; 0 means that the lists
// match.
std::size_t scheduleDifferences(const TimerSchedule& schedule, std::vector<ScheduledTick> ran) {
    std::vector<ScheduledTick> expected = schedule.ticks;
    const auto byTime = [](const ScheduledTick& a, const ScheduledTick& b) {
        return a.due != b.due ? a.due < b.due : a.timer < b.timer;
    };
    std::sort(expected.begin(), expected.end(), byTime);
    std::sort(ran.begin(), ran.end(), byTime);
    std::size_t differences =
        expected.size() > ran.size() ? expected.size() - ran.size() : ran.size() - expected.size();
    for (std::size_t i = 0; i < std::min(expected.size(), ran.size()); ++i) {
        const ScheduledTick& e = expected[i];
        const ScheduledTick& r = ran[i];
        differences += (e.due != r.due || e.timer != r.timer || e.interval != r.interval) ? 1 : 0;
    }
    return differences;
}

namespace {

// The value below which the given share of the sorted values lie.
std::int64_t percentile(const std::vector<std::int64_t>& sorted, double share) {
    // Takes the nearest rank, counted from 1: for 5 values and a share of 0.5, 2.5 rounds up to 3,
    // which is index 2. The list must not be empty, as size() - 1 would wrap around.
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, at == 0 ? 0 : at - 1)];
}

}  // namespace

LatenessFigures latenessFigures(const std::vector<std::int64_t>& lateness) {
    LatenessFigures f;
    if (lateness.empty()) {
        return f;
    }
    // Median, 99th percentile and worst are taken from absolute values, so early ticks weigh as
    // much as late ones. Lateness of -4, 1 and 2 gives a median of 2 and a worst of 4, while
    // earliest and latest keep their signs: -4 and 2.
    std::vector<std::int64_t> off = lateness;
    for (std::int64_t& l : off) {
        l = l < 0 ? -l : l;
    }
    std::sort(off.begin(), off.end());
    const auto [early, late] = std::minmax_element(lateness.begin(), lateness.end());
    f.ticks = lateness.size();
    f.medianNs = percentile(off, 0.5);
    f.p99Ns = percentile(off, 0.99);
    f.worstNs = off.back();
    f.earliestNs = *early;
    f.latestNs = *late;
    return f;
}

}  // namespace bench
