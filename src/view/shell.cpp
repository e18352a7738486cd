// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "view/board_values.h"

namespace view {

void QtShell::open(const std::u16string& address) {
    // A web address or a file address; a bare path becomes a file address.
    QDesktopServices::openUrl(QUrl::fromUserInput(qtText(address)));
}

}  // namespace view
