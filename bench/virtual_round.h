#pragma once

#include "timer_schedule.h"

namespace bench {

// The timer schedule of one whole round played in virtual time by the core
// with the tests' fake services, as the real-time benchmarks' player plays
// it: "Start" one second after the window opens, a click every 250 ms on a
// piece that is out, the end's first dialog answered after 500 ms and the
// others after 300 ms each, a name typed and "No". For a front end whose own
// round cannot be recorded.
TimerSchedule virtualRoundSchedule();

}  // namespace bench
