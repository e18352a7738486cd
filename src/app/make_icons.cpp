#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "view/art.h"

// Writes the game's icon for the desktop's icon theme, drawn by our own code:
// DIR/NxN/apps/NAME.png for each size N.
//   kelvora_make_icons DIR NAME SIZE...
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!root.mkpath(folder) || !view::squareIcon(size).save(
                                        root.filePath(folder + QLatin1Char('/') + name + ".png"))) {
            std::fprintf(stderr, "%s: cannot write the %d pixel icon\n", argv[0], size);
            return 1;
        }
    }
    return 0;
}
