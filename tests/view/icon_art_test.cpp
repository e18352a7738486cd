// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "view/icon_art.h"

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
        const QImage art = view::iconArt(size);
        EXPECT_EQ(art.size(), size);
        EXPECT_EQ(art, view::iconArt(size));
        // The Earth sits in the middle.
        EXPECT_GT(art.pixelColor(size.width() / 2, size.height() * 3 / 5).alpha(), 200);
    }
    for (const int size : kThemeSizes) {
        const QImage square = view::squareIcon(size);
        EXPECT_EQ(square.size(), QSize(size, size));
        EXPECT_EQ(square, view::iconArt(QSize(size, size)));
        EXPECT_EQ(square.pixelColor(size / 2, 0).alpha(), 0);  // a margin above
        EXPECT_GT(square.pixelColor(size / 2, size / 2).alpha(), 200);
    }
}

TEST(Icons, ShowABlueAndGreenEarthWithAYellowPieceAtItsUpperRightOnAClearGround) {
    std::vector<QImage> icons;
    for (const QSize size : kWindowSizes) {
        icons.push_back(view::iconArt(size));
    }
    for (const int size : kThemeSizes) {
        icons.push_back(view::squareIcon(size));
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
        const QImage icon = view::squareIcon(size);
        EXPECT_TRUE(earthy(icon.pixelColor(int(size * 0.40), int(size * 0.36)))) << size;
        EXPECT_FALSE(transparent(icon, int(size * 0.36), int(size * 0.20))) << size;  // the tag
    }
    // Large enough, yellow letters on the dark tag; at 16 pixels one bold yellow piece.
    const auto darkInPiece = [](const QImage& icon) {
        return count(icon, {0.55, 0.08, 0.4, 0.25}, [](QColor c) {
            return c.alpha() > 200 && c.red() < 60 && c.green() < 60 && c.blue() < 90;
        });
    };
    EXPECT_GT(darkInPiece(view::squareIcon(256)), 256 * 256 / 50);
    EXPECT_GT(darkInPiece(view::squareIcon(48)), 48 * 48 / 80);
    EXPECT_EQ(darkInPiece(view::squareIcon(16)), 0);
    EXPECT_EQ(darkInPiece(view::iconArt(QSize(16, 12))), 0);
}

}  // namespace
