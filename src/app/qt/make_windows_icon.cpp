// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QtEndian>
#include <cstdio>
#include <vector>

#include "qt/icon_art.h"

// Writes the Windows program icon (kelvora.ico) from the game's own icon
// pictures: 16, 32 and 48 pixels (the window icon's 16 x 12, 32 x 24 and
// 48 x 36 pictures centred in transparent squares) and the desktop's 64 as
// 32-bit bitmaps, and its 128 and 256 pixels (the square pictures) as PNG.
//   kelvora_make_windows_icon FILE.ico
namespace {

template <typename T>
void put(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An icon image as Windows keeps small ones: a bitmap header with twice the
// height, the colour rows bottom-up, then a 1-bit mask of the clear pixels.
QByteArray bitmapEntry(const QImage& square) {
    const QImage image = square.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    QByteArray out;
    put<quint32>(out, 40);
    put<qint32>(out, size);
    put<qint32>(out, size * 2);
    put<quint16>(out, 1);
    put<quint16>(out, 32);
    for (int i = 0; i < 6; ++i) {
        put<quint32>(out, 0);
    }
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            put<quint32>(out, row[x]);  // 0xAARRGGBB is B, G, R, A in memory order
        }
    }
    const int maskStride = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            if (qAlpha(row[x]) == 0) {
                mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out += mask;
    }
    return out;
}

// A 4:3 picture in the middle of a transparent square as wide as it.
QImage paddedSquare(const QImage& picture) {
    const int size = picture.width();
    QImage square(size, size, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((size - picture.width()) / 2, (size - picture.height()) / 2, picture);
    painter.end();
    return square;
}

QByteArray pngEntry(const QImage& square) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.ico\n", argv[0]);
        return 2;
    }
    struct Entry {
        int size;
        QByteArray data;
    };
    std::vector<Entry> entries;
    for (const QSize window : {QSize(16, 12), QSize(32, 24), QSize(48, 36)}) {
        entries.push_back({window.width(), bitmapEntry(paddedSquare(qt::iconArt(window)))});
    }
    entries.push_back({64, bitmapEntry(qt::squareIcon(64))});
    for (const int size : {128, 256}) {
        entries.push_back({size, pngEntry(qt::squareIcon(size))});
    }

    QByteArray ico;
    put<quint16>(ico, 0);
    put<quint16>(ico, 1);  // an icon, not a cursor
    put<quint16>(ico, static_cast<quint16>(entries.size()));
    auto offset = static_cast<quint32>(6 + 16 * entries.size());
    for (const Entry& entry : entries) {
        ico.append(static_cast<char>(entry.size % 256));  // 0 stands for 256
        ico.append(static_cast<char>(entry.size % 256));
        ico.append('\0');  // no palette
        ico.append('\0');
        put<quint16>(ico, 1);
        put<quint16>(ico, 32);
        put<quint32>(ico, static_cast<quint32>(entry.data.size()));
        put<quint32>(ico, offset);
        offset += static_cast<quint32>(entry.data.size());
    }
    for (const Entry& entry : entries) {
        ico += entry.data;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size() || !file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
