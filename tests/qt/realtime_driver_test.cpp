// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "board/form_host.h"
#include "qt/dialogs.h"
#include "qt/frame.h"
#include "qt/realtime_driver.h"
#include "support/fakes.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;

// A window on a virtual clock, driven from a monotonic time the test sets,
// the test standing in for the driver's QTimer: it moves the time on by
// what the driver armed plus the wake-up latency of a real timer.
struct DrivenWindow : ::testing::Test {
    DrivenWindow() {
        host.open();
        driver.start();
    }

    board::Form& form() { return *host.form(); }
    // One wake of the driver's timer, `latency` after the time it was armed for.
    void wakeAfter(std::int64_t latency) {
        ASSERT_GE(driver.armedMs(), 0) << "nothing armed";
        nowNs += driver.armedMs() * kMs + latency;
        driver.wake();
    }
    void enable(board::Timer board::Form::*timer) {
        driver.input([&] { host.dispatch([&] { (form().*timer).setEnabled(true); }); });
    }

    std::int64_t nowNs = 123 * 1'000'000'000LL + 456'789;
    board::Clock clock;
    testing_support::FixedMetrics metrics;
    board::FormHost host{clock, metrics};
    qt::RealTimeDriver driver{host, [this] { return nowNs; }};
};

// Wake-up latencies of a precise QTimer such as an idle machine gives, and some worse.
const std::int64_t kLatencies[] = {130'000, 70'000, 200'000, 90'000, 150'000, 30'000, 450'000};

TEST_F(DrivenWindow, TicksComeOnTimeWithoutDriftOverAWholeGame) {
    const std::int64_t startNs = nowNs;
    std::vector<std::int64_t> lateness;  // real time of each tick against its due time
    board::Clock::Ms first = -1;
    form().T02.onTimer = [&] {
        if (first < 0) {
            first = clock.now();
        }
        lateness.push_back(nowNs - (startNs + (clock.now() - first + 30) * kMs));
    };
    enable(&board::Form::T02);  // every 30 ms
    int wakes = 0;
    while (lateness.size() < 2000) {  // a minute
        wakeAfter(kLatencies[wakes++ % std::size(kLatencies)]);
    }
    // The k-th tick falls at k x 30 ms of virtual time...
    EXPECT_EQ(clock.now() - first, 1999 * 30);
    // ...and each came within about half a millisecond of its real time, the last as the first.
    for (std::size_t k = 0; k < lateness.size(); ++k) {
        ASSERT_LE(std::abs(lateness[k]), 500'000 + 450'000) << "tick " << k;
    }
    EXPECT_LE(std::abs(lateness.back()), 950'000);
    std::vector<std::int64_t> sorted = lateness;
    for (std::int64_t& l : sorted) {
        l = std::abs(l);
    }
    std::sort(sorted.begin(), sorted.end());
    EXPECT_LE(sorted[sorted.size() / 2], 500'000);
    // At most two wakes per tick, no busy waiting.
    EXPECT_LE(wakes, 2 * 2000 + 2);
}

TEST_F(DrivenWindow, TheTimerIsArmedForTheWholeMillisecondsToTheNextTick) {
    int ticks = 0;
    form().T01.onTimer = [&] { ++ticks; };
    enable(&board::Form::T01);  // every 100 ms, from the start of real time
    EXPECT_EQ(driver.armedMs(), 100);
    nowNs += 99 * kMs + 600'000;  // 0.4 ms short: the tick runs now
    driver.wake();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(driver.armedMs(), 100);  // 100.4 ms to the next
    nowNs += 99 * kMs + 700'000;       // 0.7 ms short: one more millisecond
    driver.wake();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(driver.armedMs(), 1);
    wakeAfter(100'000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DrivenWindow, NoTimerRunningNothingIsArmed) {
    EXPECT_EQ(driver.armedMs(), -1);
    enable(&board::Form::Ca);
    EXPECT_GE(driver.armedMs(), 999);
    driver.input([&] { host.dispatch([&] { form().Ca.setEnabled(false); }); });
    EXPECT_EQ(driver.armedMs(), -1);
}

TEST_F(DrivenWindow, AfterAStallTheMissedTicksAreNotReplayed) {
    std::vector<board::Clock::Ms> ticks;
    std::vector<std::int64_t> realTicks;
    form().T02.onTimer = [&] {
        ticks.push_back(clock.now());
        realTicks.push_back(nowNs);
    };
    enable(&board::Form::T02);
    for (int i = 0; i < 20; ++i) {
        wakeAfter(100'000);
    }
    const std::size_t before = ticks.size();
    nowNs += 3600LL * 1'000'000'000;  // the machine slept for an hour
    driver.wake();
    EXPECT_EQ(ticks.size(), before + 1);  // one tick, not 120,000
    const std::size_t resumed = ticks.size() - 1;
    for (int i = 0; i < 40; ++i) {
        wakeAfter(100'000);
    }
    // Then on in the same rhythm, in virtual and in real time.
    for (std::size_t k = resumed + 1; k < ticks.size(); ++k) {
        EXPECT_EQ(ticks[k] - ticks[k - 1], 30);
        EXPECT_NEAR(static_cast<double>(realTicks[k] - realTicks[k - 1]), 30.0 * kMs, 1.0 * kMs);
    }
}

TEST_F(DrivenWindow, ABriefHitchIsMadeUpTickByTick) {
    int ticks = 0;
    form().T02.onTimer = [&] { ++ticks; };
    enable(&board::Form::T02);
    wakeAfter(100'000);
    nowNs += 300 * kMs;  // a 300 ms hitch is no stall: its ticks all come
    driver.wake();
    EXPECT_EQ(ticks, 1 + 10);
}

TEST_F(DrivenWindow, ATimerEnabledAfterAnIdleSpellCountsFromThatMoment) {
    nowNs += 7'000 * kMs + 400'000;  // the player waits seven seconds before "Start"
    enable(&board::Form::T02);
    EXPECT_EQ(clock.now(), 7'000);
    EXPECT_EQ(driver.armedMs(), 29);  // 30 ms less the 0.4 ms gone of this millisecond
}

TEST_F(DrivenWindow, AnInputCatchesUpWithTheTicksDueBeforeIt) {
    std::vector<QString> events;
    form().T02.onTimer = [&] { events.push_back(QStringLiteral("tick")); };
    form().Start.onClick = [&] { events.push_back(QStringLiteral("click")); };
    enable(&board::Form::T02);
    nowNs += 65 * kMs;  // two ticks due, the timer not yet woken
    driver.input([&] { host.clickButton(&board::Form::Start); });
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("tick"), QStringLiteral("tick"),
                                            QStringLiteral("click")}));
}

// Real time that runs as fast as the game's timers can go: it is always
// the moment of the next due tick.
struct FastRealTime {
    board::Clock& clock;
    std::int64_t operator()() const {
        const board::Clock::Ms due = clock.nextDue();
        return (due >= 0 ? due : clock.now()) * kMs;
    }
};

// A window whose T01 shows a real Yes/No dialog while T02 ticks on.
struct DialogFromATimer : ::testing::Test {
    DialogFromATimer() {
        host.open();
        form().T01.onTimer = [this] { askFromTimer(); };
        form().T02.onTimer = [this] {
            ++ticksWhileOpen;
            whileOpen();
        };
        QTimer::singleShot(10'000, &loop, [this] {
            timedOut = true;
            loop.quit();
        });
    }
    board::Form& form() { return *host.form(); }

    // As the end of a game does: ask, then carry on only if the window is
    // still the one that asked.
    void askFromTimer() {
        form().T01.setEnabled(false);
        ticksWhileOpen = 0;
        const std::uint64_t generation = host.generation();
        answer = modal.message(u"つづけますか？", board::MessageButtons::YesNo, u"二酸化炭素");
        stillOpenAfter = host.isOpen() && host.generation() == generation;
        if (stillOpenAfter) {
            form().T02.setEnabled(false);
        }
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    }

    board::Clock clock;
    testing_support::FixedMetrics metrics;
    board::FormHost host{clock, metrics};
    qt::QtDialogs dialogs;
    board::ModalDialogs modal{host, dialogs};
    QEventLoop loop;
    std::function<void()> whileOpen = [] {};
    int ticksWhileOpen = -1;
    int answer = 0;
    bool stillOpenAfter = false;
    bool timedOut = false;
};

TEST_F(DialogFromATimer, GameTimersKeepTickingWhileAModalDialogIsOpen) {
    qt::RealTimeDriver driver(host, FastRealTime{clock});
    driver.start();
    whileOpen = [this] {
        if (ticksWhileOpen == 5) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(host.modal());
            box->button(QMessageBox::Yes)->click();
        }
    };
    driver.input([&] {
        host.dispatch([&] {
            form().T01.setEnabled(true);
            form().T02.setEnabled(true);
        });
    });
    loop.exec();
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(answer, board::AnswerYes);
    EXPECT_TRUE(stillOpenAfter);
    EXPECT_GE(ticksWhileOpen, 5);
    EXPECT_FALSE(host.modal());
}

TEST_F(DialogFromATimer, ClosingTheWindowFromItsFrameWhileADialogIsOpenEndsAtOnce) {
    qt::Frame window(host, FastRealTime{clock});
    int ended = 0;
    window.onEnded = [&] {
        ++ended;
        QCoreApplication::exit(0);  // as the game does: every event loop is left
    };
    window.open();
    whileOpen = [&] {
        if (ticksWhileOpen == 3) {
            window.close();
        }
    };
    window.driver().input([&] {
        host.dispatch([&] {
            form().T01.setEnabled(true);
            form().T02.setEnabled(true);
        });
    });
    loop.exec();
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(answer, board::AnswerNo);
    EXPECT_FALSE(stillOpenAfter);  // the handler saw the window closed and stopped
    EXPECT_FALSE(host.isOpen());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(clock.nextDue(), -1);  // every timer stopped
    EXPECT_EQ(window.driver().armedMs(), -1);
    // The game would end here. The tests go on in the same application,
    // whose event loops refuse to run after exit() until exec() has run.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

}  // namespace
