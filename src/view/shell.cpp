#include "view/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace view {

void QtShell::open(const QString& address) {
    // A web address or a file address; a bare path becomes a file address.
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

}  // namespace view
