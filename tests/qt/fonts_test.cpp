// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "board/clock.h"
#include "board/form.h"
#include "board/layout.h"
#include "qt/board_values.h"
#include "qt/fonts.h"
#include "qt/japanese_face.h"
#include "qt/text_metrics.h"
#include "support/text.h"

namespace {

using board::layout::buttonFace;
using board::layout::gothicFace;
using board::layout::popFace;
using board::layout::timeBoxFace;

// Both ends of each family list are checked: the front must be the game's substitute, the back the
// last resort, so a character missing from the first face still has somewhere to fall.
TEST(Fonts, EveryFaceOfTheGameMapsToAnInstalledSubstituteEndingInTheCjkFace) {
    struct Case {
        std::u16string face;
        QString substitute;
    };
    const Case cases[] = {
        {gothicFace(), QStringLiteral("VL Gothic")},
        {timeBoxFace(), QStringLiteral("VL Gothic")},
        {popFace(), QStringLiteral("Reggae One")},
        {buttonFace(), QStringLiteral("Reggae One")},
    };
    for (const Case& c : cases) {
        const QStringList families = qt::substituteFamilies(qt::qtText(c.face));
        EXPECT_EQ(families.front(), c.substitute) << testing_support::utf8(c.face);
        EXPECT_EQ(families.back(), qt::lastResortFace()) << testing_support::utf8(c.face);
        // Installed: the font Qt picks is the substitute itself.
        const QFontInfo picked(qt::qtFont({c.face, 20.25}));
        // QFontInfo reports the font that was matched, while QFont::family() would only repeat the
        // name asked for, so a machine without the substitute fails here.
        EXPECT_EQ(picked.family(), c.substitute) << testing_support::utf8(c.face);
    }
}

TEST(Fonts, TheInstalledFacesAreUsedAtTheirOwnSizeAndStyle) {
    for (const std::u16string& face : {gothicFace(), timeBoxFace(), popFace(), buttonFace()}) {
        const qt::FaceChoice choice = qt::chooseFace(qt::qtText(face));
        EXPECT_EQ(choice.sizeFactor, 1.0) << testing_support::utf8(face);
        EXPECT_FALSE(choice.bold) << testing_support::utf8(face);
    }
    // QStringList compares in order, so Reggae One has to come before VL Gothic.
    EXPECT_EQ(qt::chooseFace(qt::qtText(popFace())).families,
              (QStringList{QStringLiteral("Reggae One"), QStringLiteral("VL Gothic")}));
}

// Fontconfig's choice among the installed faces (with the game's faces installed,
// VL Gothic or another one): a face Qt knows writes Japanese, with kana.
TEST(Fonts, TheJapaneseSansSerifFaceIsOneThatWritesJapaneseWithKana) {
    const QString face = qt::japaneseSansFace();
    // An empty name stops the test here, as QFont would quietly take a default font and the checks
    // below would then describe that one.
    ASSERT_FALSE(face.isEmpty());
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(face))
        << face.toStdString();
    QFont font(face);
    const QFontMetricsF metrics(font);
    // One hiragana and one katakana letter are asked for, so a face with only one of the two
    // scripts fails.
    EXPECT_TRUE(metrics.inFontUcs4(U'あ') && metrics.inFontUcs4(U'ア')) << face.toStdString();
}

TEST(Fonts, AFaceOfTheDesktopIsTriedBeforeTheLastResort) {
    // This name is none of the game's faces, so it stays at the front under its own name with only
    // the last resort behind it.
    const QStringList families = qt::substituteFamilies(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(families, (QStringList{QStringLiteral("DejaVu Sans"), qt::lastResortFace()}));
}

// Pixels are points x 96 / 72, so 27.75 gives 37 and 20.25 gives 27. Zero, negative and NaN sizes
// end at 1, because QFont refuses a pixel size of zero or less.
TEST(Fonts, PointsBecomeWholePixelsAtNinetySixDotsPerInch) {
    const std::pair<double, int> cases[] = {{48, 64},    {72, 96},    {36, 48},         {27.75, 37},
                                            {21.75, 29}, {20.25, 27}, {15.75, 21},      {12, 16},
                                            {0, 1},      {-5, 1},     {std::nan(""), 1}};
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(qt::pixelSize(points), pixels) << points;
    }
}

TEST(Fonts, StyleAndSizeCarryOverToTheQtFont) {
    const QFont font = qt::qtFont({gothicFace(), 27.75, true, true});
    // pixelSize() is -1 for a font sized in points, so this also shows that the size was set in
    // pixels: 27.75 x 4 / 3 = 37.
    EXPECT_EQ(font.pixelSize(), 37);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
}

// The actors' geometry assumes a 48 pt piece of 1440 x 960 twips.
TEST(TextMetrics, RealMetricsGiveTheFortyEightPointPiecesTheirDesignedSize) {
    const qt::QtTextMetrics metrics;
    const board::Font piece{gothicFace(), 48};
    // 48 pt is 64 pixels, or 960 twips at 15 a pixel. A half-width character takes half of that,
    // 480, so three make 1440, four 1920 and five 2400.
    EXPECT_EQ(metrics.size(u"Co2", piece), board::SizeF(1440, 960));
    EXPECT_EQ(metrics.size(u"O 2", piece), board::SizeF(1440, 960));
    EXPECT_EQ(metrics.size(u"10Co2", piece), board::SizeF(2400, 960));
    EXPECT_EQ(metrics.size(u"5Co2", piece), board::SizeF(1920, 960));
}

TEST(TextMetrics, SizesAreWholePixelsOfFifteenTwips) {
    const qt::QtTextMetrics metrics;
    for (const board::Font& font :
         {board::Font{gothicFace(), 20.25}, board::Font{popFace(), 36}, board::Font{popFace(), 48},
          board::Font{gothicFace(), 27.75, true, true}}) {
        const board::SizeF size = metrics.size(u"Co2削減 おわり", font);
        // A width of zero would pass the remainder check below, so it is ruled out first.
        EXPECT_GT(size.width, 0);
        // A twip is 1/1440 inch and a pixel 1/96 inch, hence 15 twips to the pixel.
        EXPECT_EQ(std::fmod(size.width, 15.0), 0.0) << font.points;
        EXPECT_EQ(std::fmod(size.height, 15.0), 0.0) << font.points;
    }
    // Full-width characters are one em: "得　点" at 20.25 pt is three of 27 pixels.
    EXPECT_EQ(metrics.size(u"得　点", {gothicFace(), 20.25}).width, 3 * 27 * 15);
}

TEST(TextMetrics, AFormBuiltWithTheRealMetricsHasItsPiecesWhereTheLayoutPutsThem) {
    board::Clock clock;
    const qt::QtTextMetrics metrics;
    board::Form form(clock, metrics);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(form.Gas[i].rect().width, 1440) << i;
        EXPECT_EQ(form.Gas[i].rect().height, 960) << i;
    }
    // The last piece is as wide as five half-width characters at 48 pt, 5 x 480, against three for
    // the others.
    EXPECT_EQ(form.Gas[6].rect().width, 2400);
    EXPECT_EQ(form.Gas[6].rect().height, 960);
    // The headings size themselves and keep their left and top.
    EXPECT_EQ(form.Toku[0].left(), 8070);
    EXPECT_EQ(form.Toku[0].top(), 720);
}

}  // namespace
