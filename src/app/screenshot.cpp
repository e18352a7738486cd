#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

#include "app/qt_game.h"
#include "board/layout.h"

// Takes a picture of the real game window, offscreen, as it opens or after
// pressing "Start" and playing on for some seconds of simulated time.
//   kelvora_screenshot OUTPUT.png [SECONDS_AFTER_START]
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // a tool of ours, not the game
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [SECONDS_AFTER_START]\n", argv[0]);
        return 2;
    }
    // Resolved now: the window's Load event makes the program's folder current.
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int seconds =
        argc > 2 ? std::clamp(std::atoi(argv[2]), 0, board::layout::kRoundSeconds - 1) : 0;
    const QTemporaryDir folder;  // no ranking file of the player's is touched
    std::int64_t now = 0;
    app::QtGameSetup setup;
    setup.programFolder = QFile::encodeName(folder.path()).toStdString();
    setup.time = [&now] { return now; };
    app::QtGame game(std::move(setup));
    view::BoardWindow& frame = game.frame();
    frame.open();
    if (seconds > 0) {
        frame.board().controls().button(&board::Form::Start).click();
        // In small steps, as real time would pass (one long jump is a stall).
        for (int ms = 0; ms < seconds * 1000; ms += 10) {
            now += 10'000'000;
            frame.driver().catchUp();
        }
    }
    QCoreApplication::processEvents();
    if (!frame.grab().save(output)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(output));
        return 1;
    }
    return 0;
}
