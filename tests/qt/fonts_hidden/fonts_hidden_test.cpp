// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "board/clock.h"
#include "board/form.h"
#include "board/layout.h"
#include "game/tips.h"
#include "qt/board_values.h"
#include "qt/fonts.h"
#include "qt/japanese_face.h"
#include "qt/text_metrics.h"
#include "scene/caption_lines.h"

// Run with a fontconfig configuration that hides fonts (see CMakeLists.txt):
// the suite named for each configuration runs under it alone.
namespace {

// The game's faces as Qt text, the way the front end asks for them.
QString gothicFace() {
    return qt::qtText(board::layout::gothicFace());
}
QString timeBoxFace() {
    return qt::qtText(board::layout::timeBoxFace());
}
QString popFace() {
    return qt::qtText(board::layout::popFace());
}
QString buttonFace() {
    return qt::qtText(board::layout::buttonFace());
}
board::Font fontOf(const QString& face, double points) {
    return {face.toStdU16String(), points};
}

bool hasKana(const QFont& font) {
    const QFontMetricsF metrics(font);
    return metrics.inFontUcs4(U'あ') && metrics.inFontUcs4(U'ア') && metrics.inFontUcs4(U'二');
}

class WithoutTheGameFaces : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("VL Gothic")));
        ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("Reggae One")));
        standIn = qt::japaneseSansFace();
        ASSERT_FALSE(standIn.isEmpty()) << "no Japanese sans-serif face (fonts-noto-cjk)";
    }
    QString standIn;
};

TEST_F(WithoutTheGameFaces, AnInstalledJapaneseSansSerifFaceWithKanaStandsInForEveryFace) {
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(standIn));
    EXPECT_FALSE(standIn.contains(QStringLiteral("Serif")) ||
                 standIn.contains(QStringLiteral("Mincho")))
        << standIn.toStdString();
    EXPECT_EQ(qt::lastResortFace(), standIn);
    struct Case {
        QString face;
        bool bold;  // the pop faces stand in as the bold of the same face
    };
    for (const Case& c : {Case{gothicFace(), false}, Case{timeBoxFace(), false},
                          Case{popFace(), true}, Case{buttonFace(), true}}) {
        SCOPED_TRACE(c.face.toStdString());
        EXPECT_EQ(qt::substituteFamilies(c.face), QStringList{standIn});
        const QFont font = qt::qtFont(fontOf(c.face, 20.25));
        EXPECT_EQ(QFontInfo(font).family(), standIn);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_TRUE(hasKana(font));
    }
}

// The actors' geometry was laid out with pieces of 1440 x 960 twips at 48 pt.
// The stand-in, its baseline where the designed face's is, keeps their height
// within a tenth and their width within three tenths (its blank and figures
// are narrower than half an em).
TEST_F(WithoutTheGameFaces, ThePiecesKeepNearTheirDesignedSizes) {
    const qt::QtTextMetrics metrics;
    const board::Font piece = fontOf(gothicFace(), 48);
    const std::pair<QString, double> cases[] = {{QStringLiteral("Co2"), 1440},
                                                {QStringLiteral("O 2"), 1440},
                                                {QStringLiteral("5Co2"), 1920},
                                                {QStringLiteral("10Co2"), 2400}};
    for (const auto& [caption, width] : cases) {
        const board::SizeF size = metrics.size(caption.toStdU16String(), piece);
        EXPECT_NEAR(size.height, 960, 96) << caption.toStdString();
        EXPECT_NEAR(size.width, width, width * 0.3) << caption.toStdString();
    }
    board::Clock clock;
    board::Form form(clock, metrics);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_NEAR(form.Gas[i].rect().height, 960, 96) << i;
        EXPECT_NEAR(form.Gas[i].rect().width, 1440, 1440 * 0.3) << i;
    }
}

// VL Gothic's baseline lies 55 pixels down its 64-pixel line at 48 pt.
TEST_F(WithoutTheGameFaces, CaptionsSitOnTheBaselineOfTheDesignedFace) {
    for (const double points : {12.0, 20.25, 27.75, 48.0, 72.0}) {
        const QFontMetricsF metrics(qt::qtFont(fontOf(gothicFace(), points)));
        EXPECT_NEAR(metrics.ascent(), qt::pixelSize(points) * 55.0 / 64.0, 1.0) << points;
    }
}

TEST_F(WithoutTheGameFaces, EveryTipStillShowsWholeInTheTipBox) {
    const qt::QtTextMetrics metrics;
    board::Clock clock;
    board::Form form(clock, metrics);
    board::Label& tipBox = form.Toku[board::layout::kTokuTip];
    for (int k = 0; k < game::kTipCount; ++k) {
        tipBox.setCaption(std::u16string(game::tip(k)));
        const scene::CaptionLines lines =
            scene::layCaption(tipBox.caption(), tipBox.style(), tipBox.rect().width, metrics);
        EXPECT_LE(lines.size.height, tipBox.rect().height) << k;
    }
}

// Each of the two faces missing alone: the other one keeps its parts.
TEST(WithoutReggaeOne, ThePopFacesAreVlGothicInBoldAndTheGothicFacesStayAsTheyAre) {
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("VL Gothic")));
    ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("Reggae One")));
    for (const QString& face : {popFace(), buttonFace()}) {
        const QFont font = qt::qtFont(fontOf(face, 36));
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("VL Gothic")) << face.toStdString();
        EXPECT_TRUE(font.bold()) << face.toStdString();
        EXPECT_EQ(font.pixelSize(), 48) << face.toStdString();
    }
    const QFont gothic = qt::qtFont(fontOf(gothicFace(), 48));
    EXPECT_EQ(QFontInfo(gothic).family(), QStringLiteral("VL Gothic"));
    EXPECT_FALSE(gothic.bold());
    EXPECT_EQ(gothic.pixelSize(), 64);
}

TEST(WithoutVlGothic, TheStandInTakesTheGothicPartsAndReggaeOneKeepsThePopParts) {
    ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("VL Gothic")));
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Reggae One")));
    const QString standIn = qt::japaneseSansFace();
    ASSERT_FALSE(standIn.isEmpty());
    EXPECT_EQ(QFontInfo(qt::qtFont(fontOf(gothicFace(), 48))).family(), standIn);
    // Reggae One at its own size; the kanji it lacks come from the stand-in.
    const qt::FaceChoice pop = qt::chooseFace(popFace());
    EXPECT_EQ(pop.families, (QStringList{QStringLiteral("Reggae One"), standIn}));
    EXPECT_EQ(pop.sizeFactor, 1.0);
    EXPECT_FALSE(pop.bold);
}

class WithOnlyASerifJapaneseFace : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("VL Gothic")));
        // A serif face that writes Japanese is there to be wrongly taken.
        ASSERT_TRUE(QFontDatabase::families(QFontDatabase::Japanese)
                        .contains(QStringLiteral("Noto Serif CJK JP")));
    }
};

TEST_F(WithOnlyASerifJapaneseFace, NoFaceStandsInAndQtFallsBackGlyphByGlyph) {
    EXPECT_EQ(qt::japaneseSansFace(), QString());
    for (const QString& face : {gothicFace(), timeBoxFace(), popFace(), buttonFace()}) {
        const qt::FaceChoice choice = qt::chooseFace(face);
        EXPECT_EQ(choice.families, QStringList{QStringLiteral("VL Gothic")}) << face.toStdString();
        EXPECT_EQ(choice.sizeFactor, 1.0);
        EXPECT_NE(QFontInfo(qt::qtFont(fontOf(face, 20.25))).family(),
                  QStringLiteral("Noto Serif CJK JP"));
    }
}

}  // namespace
