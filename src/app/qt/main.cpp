// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>

#include "app/qt/command_line.h"
#include "app/qt/qt_game.h"
#include "qt/desktop_identity.h"
#include "qt/display.h"

// The game `二酸化炭素`: the window object on the real clock, dialogs,
// random source, desktop shell and fonts, its ranking file and home page
// beside the program, shown in the Qt window.
int main(int argc, char** argv) {
    if (const auto status = app::answerCommandLine(argc, argv, stdout, stderr)) {
        return *status;
    }
    if (const std::string missing = qt::missingDisplay(); !missing.empty()) {
        std::fprintf(stderr, "kelvora: %s\n", missing.c_str());
        return 1;
    }
    qt::DesktopArguments arguments(argc, argv);
    QApplication application(arguments.count(), arguments.values());
    qt::takeDesktopIdentity();
    app::QtGame game;
    game.frame().onEnded = [] { QCoreApplication::exit(0); };
    game.open();
    return QApplication::exec();
}
