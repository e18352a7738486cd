// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/qt/board_pixels.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "app/wiring.h"
#include "board/layout.h"
#include "qt/art.h"
#include "qt/board_painter.h"
#include "qt/board_values.h"
#include "view_fixture.h"

namespace {

using view_test::pixel;
using view_test::ShownWindow;

constexpr QColor kEarthRed(192, 0, 0);
constexpr QColor kYellow(255, 255, 0);
constexpr QColor kMagenta(255, 0, 255);
constexpr QColor kBrightGreen(0, 255, 0);

using testing_support::pixelsLike;

TEST(Frame, OpensWithTheFixedClientAreaTitleIconAndNotResizable) {
    ShownWindow shown;
    EXPECT_EQ(shown.window.size(), QSize(924, 645));
    EXPECT_EQ(shown.window.minimumSize(), shown.window.maximumSize());
    EXPECT_EQ(shown.board().size(), QSize(924, 645));
    EXPECT_EQ(shown.window.windowTitle(), QStringLiteral(u"二酸化炭素"));
    const QList<QSize> sizes = shown.window.windowIcon().availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 12}, {32, 24}, {48, 36}}));
}

TEST(Frame, AGrabShowsTheBoardAsThePlayerSeesItWhenTheWindowOpens) {
    ShownWindow shown(app::gameRules());
    const QImage image = shown.grab();
    ASSERT_EQ(image.size(), QSize(924, 645));
    // The Earth's disc, dark red, where no caption lies and over the covered pieces.
    EXPECT_EQ(pixel(image, 475, 420), kEarthRed);
    EXPECT_EQ(pixel(image, 330, 350), kEarthRed);  // over the resting left piece
    EXPECT_EQ(pixel(image, 600, 300), kEarthRed);  // over the resting right piece
    // "Earth" across it in cyan.
    EXPECT_GT(pixelsLike(image, QRect(352, 302, 250, 85), QColor(0, 255, 255)), 1500);
    // The time box and its label, yellow; the label's text and the time magenta.
    EXPECT_EQ(pixel(image, 221, 160), kYellow);
    EXPECT_EQ(pixel(image, 141, 163), kYellow);
    EXPECT_GT(pixelsLike(image, QRect(216, 128, 73, 39), kMagenta), 100);
    EXPECT_GT(pixelsLike(image, QRect(138, 128, 78, 39), kMagenta), 100);
    // The buttons filled with their back colours.
    EXPECT_EQ(pixel(image, 140 + 3, 188 + 4), kBrightGreen);  // Start
    EXPECT_EQ(pixel(image, 224 + 3, 188 + 4), kBrightGreen);  // Reset
    EXPECT_EQ(pixel(image, 50 + 3, 188 + 4), kMagenta);       // HP
    // The title in green at the top left, the headings at the top right.
    EXPECT_GT(pixelsLike(image, QRect(54, 38, 200, 70), QColor(0, 192, 0)), 800);
    EXPECT_GT(pixelsLike(image, QRect(538, 48, 100, 27), kBrightGreen), 150);
    EXPECT_GT(pixelsLike(image, QRect(666, 48, 112, 27), QColor(255, 0, 0)), 150);
}

TEST(Frame, TheSkyIsDrawnFromTheTopLeftUnstretched) {
    ShownWindow shown;
    const QImage image = shown.grab();
    const QImage sky = qt::nightSky(1).convertToFormat(QImage::Format_RGB32);
    // A corner of the board where nothing but the sky is drawn.
    int black = 0;
    for (int y = 560; y < 645; ++y) {
        for (int x = 10; x < 250; ++x) {
            ASSERT_EQ(image.pixel(x, y), sky.pixel(x, y)) << x << "," << y;
            black += image.pixel(x, y) == qRgb(0, 0, 0);
        }
    }
    EXPECT_GT(black, 85 * 240 * 9 / 10);  // mostly a black sky between the stars
}

// The count of pixels on a row whose red lies between the sky's black and
// the disc's dark red: the width of the disc's edge.
int edgeWidth(const QImage& image, int row, int from, int to) {
    int blurred = 0;
    for (int x = from; x < to; ++x) {
        const int red = pixel(image, x, row).red();
        blurred += red > 24 && red < 168;
    }
    return blurred;
}

// Whether the row runs from the sky (black) into the disc (dark red) between
// the two columns, so that the edge's width is measured where the edge is.
bool crossesTheEdge(const QImage& image, int row, int from, int to) {
    return pixel(image, from, row).red() <= 24 && pixel(image, to - 1, row).red() >= 168;
}

// How many even device columns of the box differ from the odd one to their right.
int unpairedColumns(const QImage& image, const QRect& box) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left() & ~1; x < box.right(); x += 2) {
            count += image.pixel(x, y) != image.pixel(x + 1, y);
        }
    }
    return count;
}

QImage blownUp(const QImage& once) {
    return once.scaled(once.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST(Frame, AtTwiceTheResolutionTheDiscsEdgeIsAsSharpAsAtOnce) {
    ShownWindow shown;
    const QImage once = shown.grab();
    QImage twice(924 * 2, 645 * 2, QImage::Format_RGB32);
    twice.setDevicePixelRatio(2);
    shown.window.render(&twice);
    // A row across the disc's left edge below the left piece, which rests
    // over the edge at the disc's middle.
    ASSERT_TRUE(crossesTheEdge(once, 420, 320, 350));
    ASSERT_TRUE(crossesTheEdge(twice, 841, 640, 700));
    const int onceWidth = edgeWidth(once, 420, 320, 350);
    const int twiceWidth = edgeWidth(twice, 841, 640, 700);
    EXPECT_LE(onceWidth, 2);
    EXPECT_LE(twiceWidth, 2);
    // Drawn at the device resolution, not blown up from 1x: in the caption
    // "Earth" and along the disc's edge, neighbouring device pixels differ
    // where a blown-up picture has pairs of equal ones.
    EXPECT_GT(unpairedColumns(twice, QRect(352 * 2, 302 * 2, 250 * 2, 85 * 2)), 400);
    EXPECT_GT(unpairedColumns(twice, QRect(312 * 2, 200 * 2, 40 * 2, 300 * 2)), 100);
    EXPECT_EQ(unpairedColumns(blownUp(once), QRect(352 * 2, 302 * 2, 250 * 2, 85 * 2)), 0);
    // A scaled-up copy of the 1x picture would be twice as blurred.
    const QImage scaled =
        once.scaled(924 * 2, 645 * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_GT(edgeWidth(scaled, 701, 600, 660), twiceWidth);
}

TEST(Frame, TheTimeBoxHasTheFocusFirstInTheOrderTimeStartResetHp) {
    ShownWindow shown;
    qt::ControlWidgets& controls = shown.controls();
    EXPECT_EQ(shown.window.focusWidget(), &controls.time());
    QWidget* const start = &controls.button(&board::Form::Start);
    QWidget* const reset = &controls.button(&board::Form::Reset);
    QWidget* const hp = &controls.button(&board::Form::Command1);
    EXPECT_EQ(controls.time().nextInFocusChain(), start);
    EXPECT_EQ(start->nextInFocusChain(), reset);
    EXPECT_EQ(reset->nextInFocusChain(), hp);
    EXPECT_EQ(controls.button(&board::Form::Command1).text(), QStringLiteral("HP"));
    EXPECT_EQ(controls.time().text(), qt::qtText(board::layout::time().text));
    EXPECT_EQ(controls.time().alignment(), Qt::AlignCenter);
    EXPECT_EQ(controls.time().palette().color(QPalette::Text), kMagenta);
    EXPECT_EQ(controls.time().palette().color(QPalette::Base), kYellow);
    EXPECT_TRUE(controls.time().font().bold());
}

TEST(Frame, TheWidgetsFollowTheModel) {
    ShownWindow shown;
    board::Form& form = shown.form();
    form.Time.setText(u"42");
    form.Time.setForeColor(0x0000FF);
    form.Start.setEnabled(false);
    qt::ControlWidgets& controls = shown.controls();
    EXPECT_EQ(controls.time().text(), QStringLiteral("42"));
    EXPECT_EQ(controls.time().palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_FALSE(controls.button(&board::Form::Start).isEnabled());
    EXPECT_TRUE(controls.button(&board::Form::Reset).isEnabled());
}

TEST(Frame, TypingAndClickingTheWidgetsReachTheModel) {
    ShownWindow shown;
    board::Form& form = shown.form();
    form.Time.setText(u"60");  // two digits, whatever the round's length
    QStringList changes;
    form.Time.onChange = [&] { changes << qt::qtText(shown.form().Time.text()); };
    int starts = 0;
    form.Start.onClick = [&] { ++starts; };
    qt::ControlWidgets& controls = shown.controls();
    QTest::keyClick(&controls.time(), Qt::Key_Backspace);
    QTest::keyClicks(&controls.time(), QStringLiteral("5"));
    EXPECT_EQ(changes, (QStringList{QStringLiteral("6"), QStringLiteral("65")}));
    EXPECT_EQ(form.Time.text(), u"65");
    QTest::mouseClick(&controls.button(&board::Form::Start), Qt::LeftButton);
    EXPECT_EQ(starts, 1);
    form.Start.setEnabled(false);
    QTest::mouseClick(&controls.button(&board::Form::Start), Qt::LeftButton);
    EXPECT_EQ(starts, 1);
}

TEST(Frame, AClickOnTheDiscReachesTheRestingPieceBehindItButNotThroughTheCaption) {
    ShownWindow shown;
    board::Form& form = shown.form();
    std::vector<int> clicked;
    for (int i = 0; i < form.Gas.size(); ++i) {
        form.Gas[i].setEnabled(true);
    }
    form.Gas.setOnClick([&](int index) { clicked.push_back(index); });
    int captionClicks = 0;
    form.Toku[9].onClick = [&] { ++captionClicks; };
    // Gas(2) rests at 7800, 4200 (pixels 520, 280), covered by the disc.
    QTest::mouseClick(&shown.board(), Qt::LeftButton, {}, QPoint(600, 290));
    EXPECT_EQ(clicked, std::vector<int>{2});
    // Lower down "Earth" (Toku(9)) lies over the same piece and takes the click.
    QTest::mouseClick(&shown.board(), Qt::LeftButton, {}, QPoint(560, 320));
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_EQ(captionClicks, 1);
    // Only the left button clicks.
    QTest::mouseClick(&shown.board(), Qt::RightButton, {}, QPoint(600, 290));
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST(Frame, ABonusPieceFarAwayIsNotDrawnAndBreaksNothing) {
    ShownWindow shown;
    const QImage before = shown.grab();
    board::Label& bonus = shown.form().Gas[6];
    bonus.setVisible(true);
    for (const double far : {1e9, 1e12, -1e12, 1e300}) {
        bonus.setLeft(far);
        EXPECT_EQ(shown.grab(), before) << far;
    }
    bonus.setLeft(6780);
    EXPECT_NE(shown.grab(), before);  // and back on the board it shows again
}

TEST(Frame, ANewFormIsBoundAnew) {
    ShownWindow shown(app::gameRules());
    shown.form().Time.setText(u"12");
    shown.harness.window.show();  // a fresh form from the layout, as Reset does
    EXPECT_EQ(shown.controls().time().text(), qt::qtText(board::layout::time().text));
    shown.form().Time.setText(u"33");
    EXPECT_EQ(shown.controls().time().text(), QStringLiteral("33"));
    EXPECT_EQ(shown.window.focusWidget(), &shown.controls().time());
}

// The whole window, frame included, in the middle of its screen's area for
// windows, to the pixel.
bool centredOnItsScreen(const QWidget& window) {
    const QPoint middle = window.screen()->availableGeometry().center();
    const QPoint centre = window.frameGeometry().center();
    return std::abs(centre.x() - middle.x()) <= 1 && std::abs(centre.y() - middle.y()) <= 1;
}

TEST(Frame, OpensCentredAndOpensCentredAgainEachTimeItIsShownAnew) {
    ShownWindow shown(app::gameRules());
    const QSize room = shown.window.screen()->availableGeometry().size();
    if (room.width() < shown.window.frameGeometry().width() ||
        room.height() < shown.window.frameGeometry().height()) {
        GTEST_SKIP() << "the screen cannot hold the whole window";  // the platform then places it
    }
    EXPECT_TRUE(centredOnItsScreen(shown.window)) << shown.window.frameGeometry().x();
    const QPoint moved(10, 20);
    shown.window.move(moved);
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.window.pos(), moved);
    ASSERT_FALSE(centredOnItsScreen(shown.window));

    const std::uint64_t generation = shown.harness.window.host().generation();
    QTest::mouseClick(&shown.controls().button(&board::Form::Reset), Qt::LeftButton);
    ASSERT_EQ(shown.harness.window.host().generation(), generation + 1);
    EXPECT_TRUE(centredOnItsScreen(shown.window)) << shown.window.frameGeometry().x();

    // Yes at the end of a game shows the window anew the same way.
    shown.window.move(moved);
    shown.harness.window.show();
    EXPECT_TRUE(centredOnItsScreen(shown.window));
}

// The focus goes from the time box to the buttons in their order.
QPushButton& focusByTab(ShownWindow& shown, int tabs) {
    shown.window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    for (int i = 0; i < tabs; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return *qobject_cast<QPushButton*>(QApplication::focusWidget());
}

TEST(Frame, TheFocusedButtonIsPressedByEnterAsByTheSpaceBar) {
    struct KeyCase {
        const char* what;
        int tabs;  // from the time box
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const KeyCase cases[] = {
        {"Enter on Start", 1, Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter on Start", 1, Qt::Key_Enter, Qt::KeypadModifier},
        {"Space on Start", 1, Qt::Key_Space, Qt::NoModifier},
        {"Enter on Reset", 2, Qt::Key_Return, Qt::NoModifier},
        {"Enter on HP", 3, Qt::Key_Return, Qt::NoModifier},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShownWindow shown(app::gameRules());
        int clicks = 0;
        for (board::Button* button :
             {&shown.form().Start, &shown.form().Reset, &shown.form().Command1}) {
            button->onClick = [&clicks, handler = button->onClick] {
                ++clicks;
                handler();
            };
        }
        QPushButton& pressed = focusByTab(shown, c.tabs);
        const std::uint64_t generation = shown.harness.window.host().generation();
        QTest::keyClick(&pressed, c.key, c.modifiers);
        EXPECT_EQ(clicks, 1);
        switch (c.tabs) {
            case 1:  // the game starts
                EXPECT_FALSE(shown.form().Start.enabled());
                EXPECT_TRUE(shown.form().Ca.enabled());
                break;
            case 2:  // the window is shown anew
                EXPECT_EQ(shown.harness.window.host().generation(), generation + 1);
                break;
            default:
                EXPECT_EQ(shown.harness.shell.opened.size(), 1u);
        }
    }
}

// Black dots on one row of a button's face, between its corners.
int focusDots(const QImage& image, const QPushButton& button, int row) {
    const QRect box = button.geometry();
    int dots = 0;
    for (int x = box.left() + 6; x < box.right() - 6; ++x) {
        dots += image.pixel(x, box.top() + row) == qRgb(0, 0, 0);
    }
    return dots;
}

TEST(Frame, TheFocusedButtonShowsADottedRectangleInsideItsBorder) {
    for (const int tabs : {1, 3}) {  // Start on green, HP on magenta
        ShownWindow shown(app::gameRules());
        qt::ControlWidgets& controls = shown.controls();
        const QImage before = shown.grab();
        QPushButton& focused = focusByTab(shown, tabs);
        const QImage after = shown.grab();
        for (QPushButton* button :
             {&controls.button(&board::Form::Start), &controls.button(&board::Form::Reset),
              &controls.button(&board::Form::Command1)}) {
            const int width = button->width() - 12;
            const int inset = 3;
            EXPECT_EQ(focusDots(before, *button, inset), 0) << tabs;
            if (button == &focused) {
                // Every other pixel along the top and bottom of the rectangle.
                EXPECT_GE(focusDots(after, *button, inset), width / 2 - 1) << tabs;
                EXPECT_LE(focusDots(after, *button, inset), width / 2 + 1) << tabs;
                EXPECT_GE(focusDots(after, *button, button->height() - 1 - inset), width / 2 - 1);
                EXPECT_EQ(focusDots(after, *button, inset + 1), 0);
            } else {
                EXPECT_EQ(focusDots(after, *button, inset), 0) << tabs;
            }
        }
    }
}

// Records the areas painted on a widget.
class PaintRecorder : public QObject {
  public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
    QRegion painted;
    int paints = 0;
};

TEST(Frame, OnlyWhatChangedIsPaintedAndNothingWhileNothingChanges) {
    ShownWindow shown;
    QCoreApplication::processEvents();
    PaintRecorder recorder(shown.board());
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(recorder.paints, 0);  // no frame timer
    // Gas(4) lights up at 5640, 4140: pixels 376, 276, 96 x 64.
    shown.form().Gas[4].setVisible(true);
    shown.form().Gas[4].setForeColor(0x0000FF);  // two changes, one paint
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.paints, 1);
    EXPECT_TRUE(recorder.painted.boundingRect().contains(QRect(376, 276, 96, 64)));
    EXPECT_TRUE(QRect(372, 272, 104, 72).contains(recorder.painted.boundingRect()));
}

}  // namespace

namespace {

// Shows one caption the game shows later on its label, as the game does.
void showLater(const board::LaterCaption& later) {
    auto& label = const_cast<board::Label&>(*later.label);
    label.setCaption(later.caption);
    label.setForeColor(later.foreColor);
    label.setVisible(true);
}

}  // namespace

// The captions shown later (the bonus piece, the chants, the end's banner and
// every tip) are drawn ahead after the first paint: the paint that first
// shows one draws no picture of its own, and the board looks exactly as in a
// window that drew nothing ahead.
TEST(Frame, CaptionsDrawnAheadShowWithoutDrawingAndLookTheSame) {
    ShownWindow ahead;
    ahead.board().drawAheadOfTime(app::captionsShownLater(ahead.form()));
    ShownWindow plain;
    ahead.board().update();
    for (int pass = 0; pass < 100 && ahead.board().captionsToDrawAhead() > 0; ++pass) {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(ahead.board().captionsToDrawAhead(), 0u);
    const std::vector<board::LaterCaption> later = app::captionsShownLater(ahead.form());
    const std::vector<board::LaterCaption> plainLater = app::captionsShownLater(plain.form());
    ASSERT_EQ(later.size(), plainLater.size());
    for (std::size_t i = 0; i < later.size(); ++i) {
        SCOPED_TRACE(QString::fromStdU16String(later[i].caption).toStdString());
        (void)ahead.grab();
        const std::uint64_t drawnBefore = ahead.board().painter().picturesDrawnAtPaint();
        showLater(later[i]);
        showLater(plainLater[i]);
        const QImage shown = ahead.grab();
        EXPECT_EQ(ahead.board().painter().picturesDrawnAtPaint(), drawnBefore);
        // Where the label shows (the time box, a widget, shows its caret only
        // in the active window).
        const board::RectF box = later[i].label->rect();
        const QRect area = QRectF(box.left / 15, box.top / 15, box.width / 15, box.height / 15)
                               .toAlignedRect()
                               .adjusted(-1, -1, 1, 1);
        EXPECT_EQ(shown.copy(area), plain.grab().copy(area));
    }
}
