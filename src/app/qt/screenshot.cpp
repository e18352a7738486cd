// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "app/qt/qt_game.h"
#include "board/layout.h"
#include "board/services.h"

namespace {

// The same draws at every run, so that a picture taken into a game is the
// same game each time: a Park-Miller sequence from a fixed start (the
// clock's seeds are left out: the game's clock is simulated here anyway).
class FixedDraws : public board::Random {
  public:
    void reseed(std::int64_t) override {}
    float draw() override {
        state_ = state_ * 48271 % 2147483647;
        return static_cast<float>(static_cast<double>(state_ - 1) / 2147483646.0);
    }

  private:
    std::uint64_t state_ = 20261222;
};

// Writes the picture's PNG bytes to `path` only when they differ from the
// file's: a picture that did not change leaves its file untouched.
bool saveWhenChanged(const QImage& picture, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) {
        return false;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes) {
        return true;
    }
    file.close();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

// An offscreen screen of that many logical pixels for windows, described in
// a file of `folder` for Qt's offscreen platform.
QByteArray offscreenOn(const QTemporaryDir& folder, int width, int height) {
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                              "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, \"dpr\": 1}]}")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    return "offscreen:configfile=" + QFile::encodeName(path);
}

}  // namespace

// Takes a picture of the real game window's board, offscreen, as it opens or
// after pressing "Start" and playing on for some seconds of simulated time
// with a fixed sequence of draws, the same picture at every run, written
// only when its bytes changed;
// on a screen of the given logical size (one too small for the window shows
// the board smaller), else on a full HD one, which holds it.
//   kelvora_screenshot [--screen WIDTHxHEIGHT] OUTPUT.png [SECONDS_AFTER_START]
int main(int commandCount, char** command) {
    // The arguments without the screen option, kept for the application's life.
    std::vector<char*> arguments(command, command + commandCount);
    const QTemporaryDir screenFolder;
    // A tool of ours, not the game. Qt's own offscreen screen (800 x 600) is
    // too small for the window: by default a full HD one.
    int screenWidth = 1920;
    int screenHeight = 1080;
    if (commandCount > 2 && std::strcmp(command[1], "--screen") == 0) {
        if (std::sscanf(command[2], "%dx%d", &screenWidth, &screenHeight) != 2 ||
            screenWidth <= 0 || screenHeight <= 0) {
            std::fprintf(stderr, "%s: --screen wants WIDTHxHEIGHT, not %s\n", command[0],
                         command[2]);
            return 2;
        }
        arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
    }
    const QByteArray platform = offscreenOn(screenFolder, screenWidth, screenHeight);
    if (platform.isEmpty()) {
        std::fprintf(stderr, "%s: cannot describe the screen\n", command[0]);
        return 1;
    }
    int argc = static_cast<int>(arguments.size());
    char** argv = arguments.data();
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--screen WIDTHxHEIGHT] OUTPUT.png [SECONDS_AFTER_START]\n",
                     argv[0]);
        return 2;
    }
    // Resolved now: the window's Load event makes the program's folder current.
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int seconds =
        argc > 2 ? std::clamp(std::atoi(argv[2]), 0, board::layout::kRoundSeconds - 1) : 0;
    const QTemporaryDir folder;  // no ranking file of the player's is touched
    std::int64_t now = 0;
    FixedDraws draws;
    app::QtGameSetup setup;
    setup.programFolder = QFile::encodeName(folder.path()).toStdString();
    setup.random = &draws;
    setup.time = [&now] { return now; };
    app::QtGame game(std::move(setup));
    qt::Frame& frame = game.frame();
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
    if (!saveWhenChanged(frame.grab().toImage(), output)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(output));
        return 1;
    }
    return 0;
}
