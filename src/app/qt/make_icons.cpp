// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qt/icon_art.h"

namespace {

// The scalable icon's own size, in the pixels its shapes are laid out in.
constexpr int kSvgSize = 256;

// The scalable icon, drawn from the same shapes as the pictures, written
// only when its bytes changed.
bool writeSvg(const QString& path) {
    const QByteArray svg = qt::iconSvg(kSvgSize).toUtf8();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.readAll() == svg) {
        return true;
    }
    file.close();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(svg) == svg.size() &&
           file.flush();
}

}  // namespace

// Writes the game's icon, drawn by our own code, at each size N, and as a
// scalable picture:
//   kelvora_make_icons DIR NAME SIZE...             DIR/NxN/apps/NAME.png and
//                                                   DIR/scalable/apps/NAME.svg, an icon theme
//   kelvora_make_icons --pictures DIR NAME SIZE...  DIR/NAME-N.png and DIR/NAME.svg, pictures
//                                                   to look at
int main(int argc, char** argv) {
    const bool pictures = argc > 1 && std::strcmp(argv[1], "--pictures") == 0;
    const int first = pictures ? 2 : 1;
    if (argc < first + 3) {
        std::fprintf(stderr, "usage: %s [--pictures] DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[first]));
    const QString name = QString::fromLocal8Bit(argv[first + 1]);
    for (int i = first + 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const QString folder =
            pictures ? QStringLiteral(".") : QStringLiteral("%1x%1/apps").arg(size);
        const QString file =
            pictures ? QStringLiteral("%1-%2.png").arg(name).arg(size) : name + ".png";
        if (!root.mkpath(folder) ||
            !qt::squareIcon(size).save(root.filePath(folder + QLatin1Char('/') + file))) {
            std::fprintf(stderr, "%s: cannot write the %d pixel icon\n", argv[0], size);
            return 1;
        }
    }
    const QString folder = pictures ? QStringLiteral(".") : QStringLiteral("scalable/apps");
    if (!root.mkpath(folder) ||
        !writeSvg(root.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".svg")))) {
        std::fprintf(stderr, "%s: cannot write the scalable icon\n", argv[0]);
        return 1;
    }
    return 0;
}
