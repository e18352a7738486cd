// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "qt/fonts.h"
#include "support/qt/board_pixels.h"
#include "support/qt/whole_game_player.h"
#include "support/sky_arc.h"

// The real window on a screen with 1093 x 614 logical pixels for windows, as
// a 1366 x 768 laptop at 125 % has: the window, 645 pixels high and framed,
// does not fit, so the whole board is shown smaller. (The offscreen platform
// gives every window a frame of 2 pixels on each side.) The tests run on
// such a screen at 100 % and at 125 % (as that laptop has it).
namespace small_screen_test {
namespace {

using whole_game_test::GameRecord;
using whole_game_test::GameScript;
using whole_game_test::Player;
using whole_game_test::RealGame;

// 614 - 4 for the frame leaves 610 pixels: 645 x 0.94 = 606.3 is the largest
// whole percent that fits.
constexpr double kFit = 0.94;
constexpr QSize kBoard(869, 606);  // 924 x 645 at 0.94, to the nearest pixel

void expectFitsCentred(qt::Frame& frame) {
    const QRect available = frame.screen()->availableGeometry();
    ASSERT_EQ(available, QRect(0, 0, 1093, 614));
    const QRect outer = frame.frameGeometry();
    EXPECT_GT(outer.height(), frame.height()) << "no frame to fit";
    EXPECT_TRUE(available.contains(outer))
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    EXPECT_LE(std::abs(outer.center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - available.center().y()), 1);
    EXPECT_DOUBLE_EQ(frame.board().geometry().fit(), kFit);
    EXPECT_EQ(frame.size(), kBoard);
    EXPECT_EQ(frame.board().size(), kBoard);
}

TEST(SmallScreen, TheWindowFrameIncludedFitsCentredAtEachShowWithItsWidgetsAtTheScale) {
    RealGame real;
    expectFitsCentred(real.frame());
    // "Start" at 2040, 2820 twips, 1155 x 645: pixels 136..213 x 188..231 at
    // full size, 127.8..200.2 x 176.7..217.1 at 0.94.
    qt::ControlWidgets& controls = real.controls();
    EXPECT_EQ(controls.button(&board::Form::Start).geometry(), QRect(127, 176, 74, 42));
    // The time box at 3240, 1920, 1095 x 585: 216..289 x 128..167 at full size.
    EXPECT_EQ(controls.time().geometry(), QRect(203, 120, 69, 37));
    // Their fonts at 0.94 of their size, in whole pixels.
    const int startPixels = qt::qtFont(real.form().Start.font()).pixelSize();
    EXPECT_NEAR(controls.button(&board::Form::Start).font().pixelSize(), startPixels * kFit, 1.0);
    EXPECT_LT(controls.button(&board::Form::Start).font().pixelSize(), startPixels);
    const int timePixels = qt::qtFont(real.form().Time.style().font).pixelSize();
    EXPECT_NEAR(controls.time().font().pixelSize(), timePixels * kFit, 1.0);
    EXPECT_LT(controls.time().font().pixelSize(), timePixels);

    // "Reset" shows the window anew: the same fit, centred again.
    real.frame().move(3, 5);
    QTest::mouseClick(&controls.button(&board::Form::Reset), Qt::LeftButton);
    QCoreApplication::processEvents();
    expectFitsCentred(real.frame());
    EXPECT_EQ(controls.button(&board::Form::Start).geometry(), QRect(127, 176, 74, 42));
}

// The first and last columns of the box with pixels of (nearly) the colour.
std::pair<int, int> columnsLike(const QImage& image, const QRect& box, QColor colour) {
    int first = -1;
    int last = -1;
    for (int x = box.left(); x <= box.right(); ++x) {
        if (testing_support::pixelsLike(image, QRect(x, box.top(), 1, box.height()), colour) > 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// The board as the window draws it, at `ratio` device pixels to a logical one
// (whatever the screen's own ratio).
QImage rendered(QWidget& board, qreal ratio) {
    QImage image(static_cast<int>(std::ceil(board.width() * ratio)),
                 static_cast<int>(std::ceil(board.height() * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    board.render(&image);
    return image;
}

// How many pixels of a row, from `from` to `to`, lie between the sky's black
// and the Earth's dark red: the width of the disc's edge.
int edgeWidth(const QImage& image, int row, int from, int to) {
    int edge = 0;
    for (int x = from; x < to; ++x) {
        const int red = image.pixelColor(x, row).red();
        edge += red > 24 && red < 168;
    }
    return edge;
}

// Where the sky's arc crosses rows of the board's lower part, clear of every
// control, in `image` at `scale` device pixels to the board's pixel, against
// where it crosses them in `full` (the board at full size, 1 to 1).
void expectArcScaled(const QImage& full, const QImage& image, double scale) {
    const auto fullPixel = [&full](int x, int y) { return full.pixel(x, y) & 0xFFFFFFu; };
    const auto pixel = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; };
    for (const int fullRow : {520, 580, 630}) {
        SCOPED_TRACE(fullRow);
        const auto atFullSize =
            testing_support::arcCrossing(fullPixel, full.width(), full.height(), fullRow, 300, 924);
        ASSERT_TRUE(atFullSize);
        const int row = static_cast<int>(std::lround((fullRow + 0.5) * scale - 0.5));
        const auto shown = testing_support::arcCrossing(pixel, image.width(), image.height(), row,
                                                        image.width() / 3, image.width());
        ASSERT_TRUE(shown) << "no arc in row " << row;
        EXPECT_NEAR(shown->column, (atFullSize->column + 0.5) * scale - 0.5, 1.5);
        EXPECT_LE(shown->width, 2);
    }
}

TEST(SmallScreen, TheBoardIsDrawnAtTheSmallerScaleNotShrunkFromAPicture) {
    RealGame real;
    QCoreApplication::processEvents();
    const QImage image = rendered(real.frame().board(), 1);
    ASSERT_EQ(image.size(), kBoard);
    // The Earth's dark red disc with a sharp edge: on the row through its
    // centre (350.5 x 0.94), at most two pixels between the sky and the red.
    EXPECT_EQ(image.pixelColor(446, 395), QColor(192, 0, 0));
    EXPECT_LE(edgeWidth(image, 329, 280, 310), 2);
    // As sharp on a screen of 125 %: drawn at 0.94 x 1.25 device pixels.
    const QImage laptop = rendered(real.frame().board(), 1.25);
    EXPECT_EQ(laptop.pixelColor(557, 494), QColor(192, 0, 0));
    EXPECT_LE(edgeWidth(laptop, 411, 350, 390), 2);
    // "Earth" in cyan across it, the title in green: at the smaller places.
    EXPECT_GT(testing_support::pixelsLike(image, QRect(331, 284, 235, 80), QColor(0, 255, 255)),
              1300);
    EXPECT_GT(testing_support::pixelsLike(image, QRect(51, 36, 188, 66), QColor(0, 192, 0)), 700);

    // The same board at full size.
    real.frame().board().setFit(1.0);
    const QImage full = rendered(real.frame().board(), 1);
    real.frame().board().setFit(kFit);
    ASSERT_EQ(full.size(), QSize(924, 645));

    // The sky shown smaller with the board, drawn at that scale: its arc
    // meets the board 0.94 times as far from the left as at full size, as a
    // line as thin, at 100 % and at 125 %.
    {
        SCOPED_TRACE("at 100 %");
        expectArcScaled(full, image, kFit);
    }
    {
        SCOPED_TRACE("at 125 %");
        expectArcScaled(full, laptop, kFit * 1.25);
    }

    // Its texts at 0.94 of their size too, whole in their boxes: the same
    // board at full size has "Earth" and the title 1 / 0.94 times as wide.
    const struct {
        const char* text;
        QRect fullBox;
        QColor colour;
    } texts[] = {{"Earth", QRect(330, 290, 300, 110), QColor(0, 255, 255)},
                 {"Kelvora", QRect(40, 30, 300, 80), QColor(0, 192, 0)}};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.text);
        const auto [fullFirst, fullLast] = columnsLike(full, text.fullBox, text.colour);
        const QRect smallBox(static_cast<int>(text.fullBox.x() * kFit),
                             static_cast<int>(text.fullBox.y() * kFit),
                             static_cast<int>(text.fullBox.width() * kFit),
                             static_cast<int>(text.fullBox.height() * kFit));
        const auto [first, last] = columnsLike(image, smallBox, text.colour);
        ASSERT_GT(fullLast - fullFirst, 100);
        EXPECT_NEAR(last - first, (fullLast - fullFirst) * kFit, 3);
        EXPECT_NEAR(first, fullFirst * kFit, 3);
    }
}

// Every click of two whole games lands on the piece the player sees, with its
// mark and score as at full size (the player checks each one), through the
// window shown anew by Yes too.
TEST(SmallScreen, EveryClickOnAPieceLandsThroughTwoWholeGames) {
    RealGame real;
    const GameScript first{.oxygenClicks = 2,
                           .skyClicks = 1,
                           .name = QStringLiteral(u"ケルボラ"),
                           .answer = board::AnswerYes};
    const GameScript second{.oxygenClicks = 1, .name = QStringLiteral(u"はなこ")};
    Player player(real, {first, second});
    ASSERT_TRUE(player.play());
    ASSERT_EQ(player.games().size(), 2u);
    for (const GameRecord& game : player.games()) {
        EXPECT_GE(game.hitClicks, 10);
        EXPECT_EQ(game.end.finalScore, game.points - game.penalties);
        EXPECT_GT(game.end.bannerPixels, 150) << "the banner is not painted at its smaller place";
    }
    EXPECT_EQ(player.games()[0].missClicks, 2);
    EXPECT_EQ(player.games()[0].skyClicks, 1);
    EXPECT_EQ(player.games()[1].missClicks, 1);
}

}  // namespace
}  // namespace small_screen_test
