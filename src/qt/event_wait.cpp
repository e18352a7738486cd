// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/event_wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cmath>

namespace qt {

// Waits by running a nested event loop until a timer quits it, and returns the milliseconds that
// really passed, which can exceed those asked for.
double QtWaiting::letEventsRun(double ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    // Rounded up to whole milliseconds: 15.2 waits 16, where the bare cast would give 15.
    QTimer::singleShot(std::chrono::milliseconds(static_cast<long long>(std::ceil(ms))),
                       Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
}

double QtWaiting::nowMs() {
    using Ms = std::chrono::duration<double, std::milli>;
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace qt
