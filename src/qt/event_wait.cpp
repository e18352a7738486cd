// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/event_wait.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>

namespace qt {

double QtWaiting::letEventsRun(double ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(static_cast<long long>(std::ceil(ms))),
                       Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
}

}  // namespace qt
