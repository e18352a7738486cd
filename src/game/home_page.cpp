#include "game/home_page.h"

#include <QDir>
#include <QUrl>

namespace game {

QString homePageAddress(const QString& programFolder) {
    const QString builtIn = QStringLiteral(KELVORA_HOME_PAGE);
    if (!builtIn.isEmpty()) {
        return builtIn;
    }
    const QString page = QDir(programFolder).filePath(QStringLiteral("home/index.html"));
    return QUrl::fromLocalFile(page).toString();
}

}  // namespace game
