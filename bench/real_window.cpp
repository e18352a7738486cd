// SPDX-License-Identifier: GPL-3.0-or-later
#include "real_window.h"

#include <QFile>

namespace bench {
namespace {

app::QtGameSetup inFolder(const QTemporaryDir& folder) {
    app::QtGameSetup setup;
    setup.programFolder = QFile::encodeName(folder.path()).toStdString();
    return setup;
}

}  // namespace

RealWindow::RealWindow() : qt_(inFolder(folder)), clock(qt_.clock()), window(qt_.window()) {}

}  // namespace bench
