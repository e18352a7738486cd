// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "qt/board_values.h"

namespace qt {

void QtShell::open(const std::u16string& address) {
    // A web address as it is; a file by its path, of which Qt makes the
    // file address that the desktop reads back as exactly that file.
    const QString text = qtText(address);
    QDesktopServices::openUrl(board::isWebAddress(address) ? QUrl(text, QUrl::StrictMode)
                                                           : QUrl::fromLocalFile(text));
}

}  // namespace qt
