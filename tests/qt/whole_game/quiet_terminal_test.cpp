// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTest>
#include <QtGlobal>

#include "support/qt/real_game.h"

// Nothing a player cannot act on belongs on the terminal: the real window's
// start, its first paints, the captions drawn ahead and the first seconds of
// a game make Qt write nothing (no warning of its font engine, its platform
// or our code). (The dialogs are left out: the offscreen platform the tests
// run on warns at each fixed-size dialog that it cannot pass size hints on,
// which a real display does.)
namespace whole_game_test {
namespace {

// Every message Qt would write to the terminal while it lives.
class TerminalWatch {
  public:
    TerminalWatch() {
        previous_ = qInstallMessageHandler(&TerminalWatch::record);
        seen().clear();
    }
    ~TerminalWatch() { qInstallMessageHandler(previous_); }
    TerminalWatch(const TerminalWatch&) = delete;
    TerminalWatch& operator=(const TerminalWatch&) = delete;

    static QStringList& seen() {
        static QStringList messages;
        return messages;
    }

  private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) {
        seen().append(message);
    }

    QtMessageHandler previous_ = nullptr;
};

TEST(QuietTerminal, AStartAndAGamesFirstSecondsWriteNothingOnTheTerminal) {
    const TerminalWatch watch;
    RealGame real;
    (void)real.frame().grab();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return real.frame().board().captionsToDrawAhead() == 0; }, 20'000))
        << "the captions shown later were not drawn ahead";
    QTest::mouseClick(&real.controls().button(&board::Form::Start), Qt::LeftButton);
    while (real.clock.now() < 5'000 && real.wakeAtNextTick()) {
        QCoreApplication::processEvents();
    }
    ASSERT_GE(real.clock.now(), 5'000) << "the game's first five seconds did not run";
    ASSERT_FALSE(real.form().Start.enabled()) << "the game did not start";
    (void)real.frame().grab();
    EXPECT_TRUE(TerminalWatch::seen().isEmpty())
        << TerminalWatch::seen().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace whole_game_test
