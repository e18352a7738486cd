// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QMap>
#include <QXmlStreamReader>
#include <vector>

#include "qt/icon_art.h"

namespace {

const std::vector<QSize> kWindowSizes = {{16, 12}, {32, 24}, {48, 36}};
const std::vector<int> kThemeSizes = {16, 32, 48, 64, 128, 256};

bool transparent(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).alpha() == 0;
}

// The Earth as the player plays to make it: blue sea, green land.
bool earthy(QColor c) {
    return c.alpha() > 200 && (c.blue() > c.red() + 60 || c.green() > c.red() + 60) &&
           c.red() < 120;
}

bool yellow(QColor c) {
    return c.alpha() > 200 && c.red() > 200 && c.green() > 200 && c.blue() < 90;
}

// The count of pixels in a part of the image, given in parts of its size.
int count(const QImage& image, QRectF part, bool (*like)(QColor)) {
    int n = 0;
    const QRect box(int(part.left() * image.width()), int(part.top() * image.height()),
                    int(part.width() * image.width()), int(part.height() * image.height()));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            n += like(image.pixelColor(x, y));
        }
    }
    return n;
}

TEST(Icons, ComeInTheThreeWindowSizesAndAsSquaresForIconThemes) {
    for (const QSize size : kWindowSizes) {
        const QImage art = qt::iconArt(size);
        EXPECT_EQ(art.size(), size);
        EXPECT_EQ(art, qt::iconArt(size));
        // The Earth sits in the middle.
        EXPECT_GT(art.pixelColor(size.width() / 2, size.height() * 3 / 5).alpha(), 200);
    }
    for (const int size : kThemeSizes) {
        const QImage square = qt::squareIcon(size);
        EXPECT_EQ(square.size(), QSize(size, size));
        EXPECT_EQ(square, qt::iconArt(QSize(size, size)));
        EXPECT_EQ(square.pixelColor(size / 2, 0).alpha(), 0);  // a margin above
        EXPECT_GT(square.pixelColor(size / 2, size / 2).alpha(), 200);
    }
}

TEST(Icons, ShowABlueAndGreenEarthWithAYellowPieceAtItsUpperRightOnAClearGround) {
    std::vector<QImage> icons;
    for (const QSize size : kWindowSizes) {
        icons.push_back(qt::iconArt(size));
    }
    for (const int size : kThemeSizes) {
        icons.push_back(qt::squareIcon(size));
    }
    for (const QImage& icon : icons) {
        const int w = icon.width(), h = icon.height();
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        EXPECT_TRUE(transparent(icon, 0, 0) && transparent(icon, w - 1, 0) &&
                    transparent(icon, 0, h - 1) && transparent(icon, w - 1, h - 1));
        // The disc fills most of the lower left; the piece's yellow the upper right.
        const int earth = count(icon, {0.05, 0.45, 0.5, 0.5}, earthy);
        EXPECT_GT(earth, w * h * 0.25 * 0.8);
        EXPECT_EQ(count(icon, {0.05, 0.45, 0.5, 0.5}, yellow), 0);
        EXPECT_GT(count(icon, {0.5, 0.0, 0.5, 0.45}, yellow), w * h * 0.02);
        EXPECT_EQ(count(icon, {0.0, 0.0, 0.25, 0.2}, yellow), 0);
    }
}

TEST(Icons, ThePieceComesOutFromBehindTheDiscAndShowsItsLettersWhereTheyCanBeRead) {
    // Where the piece's tag and the disc meet, the disc is in front.
    for (const int size : {32, 64, 256}) {
        const QImage icon = qt::squareIcon(size);
        EXPECT_TRUE(earthy(icon.pixelColor(int(size * 0.40), int(size * 0.36)))) << size;
        EXPECT_FALSE(transparent(icon, int(size * 0.36), int(size * 0.20))) << size;  // the tag
    }
    // Large enough, yellow letters on the dark tag; at 16 pixels one bold yellow piece.
    const auto darkInPiece = [](const QImage& icon) {
        return count(icon, {0.55, 0.08, 0.4, 0.25}, [](QColor c) {
            return c.alpha() > 200 && c.red() < 60 && c.green() < 60 && c.blue() < 90;
        });
    };
    EXPECT_GT(darkInPiece(qt::squareIcon(256)), 256 * 256 / 50);
    EXPECT_GT(darkInPiece(qt::squareIcon(48)), 48 * 48 / 80);
    EXPECT_EQ(darkInPiece(qt::squareIcon(16)), 0);
    EXPECT_EQ(darkInPiece(qt::iconArt(QSize(16, 12))), 0);
}

// The scalable icon: a well-formed SVG document with the same picture as
// vector shapes, the Earth's sea in its three blues with the green land
// clipped to the disc, and the yellow piece with its letters.
TEST(Icons, TheScalableIconIsAWellFormedSvgOfTheSameShapes) {
    const QString svg = qt::iconSvg(256);
    EXPECT_EQ(svg, qt::iconSvg(256));
    QXmlStreamReader reader(svg);
    QMap<QString, int> elements;
    QMap<QString, int> colours;
    int clipped = 0;
    QString viewBox;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = reader.name().toString();
        ++elements[name];
        const QXmlStreamAttributes attributes = reader.attributes();
        if (name == QStringLiteral("svg")) {
            viewBox = attributes.value(QStringLiteral("viewBox")).toString();
        }
        for (const char* colour : {"fill", "stroke", "stop-color"}) {
            const QString value = attributes.value(QLatin1String(colour)).toString();
            if (value.startsWith(QLatin1Char('#'))) {
                ++colours[value];
            }
        }
        clipped += attributes.value(QStringLiteral("clip-path")) == QStringLiteral("url(#disc)");
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(viewBox, QStringLiteral("0 0 256 256"));
    EXPECT_EQ(elements.value(QStringLiteral("radialGradient")), 1);
    EXPECT_EQ(elements.value(QStringLiteral("stop")), 3);
    EXPECT_EQ(elements.value(QStringLiteral("clipPath")), 1);
    EXPECT_EQ(elements.value(QStringLiteral("ellipse")), 2);  // the sea and its rim
    EXPECT_EQ(elements.value(QStringLiteral("rect")), 1);     // the piece
    EXPECT_EQ(elements.value(QStringLiteral("path")), 3);     // its letters, two continents
    EXPECT_EQ(clipped, 2);
    EXPECT_EQ(colours.value(QStringLiteral("#ffff00")), 2);  // the piece's rim and letters
    EXPECT_EQ(colours.value(QStringLiteral("#2eaa40")), 2);  // the land
    for (const char* sea : {"#60b0ff", "#1c64e6", "#0c2c96"}) {
        EXPECT_EQ(colours.value(QLatin1String(sea)), 1) << sea;
    }
}

}  // namespace
