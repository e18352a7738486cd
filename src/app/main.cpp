// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "app/qt_game.h"
#include "view/desktop_identity.h"

// The game `二酸化炭素`: the window object on the real clock, dialogs,
// random source, desktop shell and fonts, its ranking file and home page
// beside the program, shown in the Qt window.
int main(int argc, char** argv) {
    view::DesktopArguments arguments(argc, argv);
    QApplication application(arguments.count(), arguments.values());
    view::takeDesktopIdentity();
    app::QtGame game;
    game.frame().onEnded = [] { QCoreApplication::exit(0); };
    game.open();
    return QApplication::exec();
}
