// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scene/device_geometry.h"
#include "support/sky_arc.h"
#include "support/win32/board_game.h"
#include "win32/font_cache.h"
#include "win32/frame/back_buffer.h"
#include "win32/frame/board_painter.h"

// The sky behind a board shown smaller (a screen too small for the window)
// or larger (a screen of more dots per inch) is drawn at the board's scale:
// its arc meets the board where it does at full size, that many times as far
// from the left, as a line as thin. Under Wine, in GDI's own pixels.
namespace window_test {
namespace {

// The rows of the board's lower part where the arc runs clear of every
// control, in the board's own pixels.
constexpr int kFullRows[] = {520, 580, 630};

struct Picture {
    win32::BackBuffer buffer;
    int width() const { return buffer.size().cx; }
    int height() const { return buffer.size().cy; }
    std::uint32_t pixel(int x, int y) const {
        return buffer.bits()[static_cast<std::size_t>(y) * width() + x] & 0xFFFFFFu;
    }
};

// The board of `form` as the window's painter draws it at a geometry.
std::unique_ptr<Picture> painted(win32::BoardPainter& painter, const board::Form& form,
                                 const scene::DeviceGeometry& geometry) {
    auto picture = std::make_unique<Picture>();
    const scene::DeviceRect client = geometry.clientRect();
    if (!picture->buffer.resize({client.width, client.height})) {
        return nullptr;
    }
    painter.paint(picture->buffer.dc(), &form, RECT{0, 0, client.width, client.height}, geometry);
    return picture;
}

// The window's own client area, as it is on the screen.
std::unique_ptr<Picture> shown(HWND window) {
    auto picture = std::make_unique<Picture>();
    RECT client{};
    GetClientRect(window, &client);
    if (!picture->buffer.resize({client.right, client.bottom})) {
        return nullptr;
    }
    UpdateWindow(window);
    HDC dc = GetDC(window);
    BitBlt(picture->buffer.dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    return picture;
}

void expectArcScaled(const Picture& full, const Picture& picture, double scale) {
    const auto fullPixel = [&full](int x, int y) { return full.pixel(x, y); };
    const auto pixel = [&picture](int x, int y) { return picture.pixel(x, y); };
    for (const int fullRow : kFullRows) {
        SCOPED_TRACE(fullRow);
        const auto atFullSize =
            testing_support::arcCrossing(fullPixel, full.width(), full.height(), fullRow, 300, 924);
        ASSERT_TRUE(atFullSize);
        const int row = static_cast<int>(std::lround((fullRow + 0.5) * scale - 0.5));
        const auto scaled = testing_support::arcCrossing(pixel, picture.width(), picture.height(),
                                                         row, picture.width() / 3, picture.width());
        ASSERT_TRUE(scaled) << "no arc in row " << row;
        EXPECT_NEAR(scaled->column, (atFullSize->column + 0.5) * scale - 0.5, 1.5);
        // The pen, 1.2 of the board's pixels, with a pixel of its edge either side.
        EXPECT_LE(scaled->width, static_cast<int>(std::ceil(1.2 * scale)) + 2);
    }
}

TEST(BoardSky, IsPaintedAtTheBoardsScaleAtEveryFitAndDensity) {
    BoardGame game;
    win32::FontCache fonts(game.fonts);
    win32::BoardPainter painter(fonts, game.metrics);
    const auto full = painted(painter, game.form(), scene::DeviceGeometry(1.0, 1.0));
    ASSERT_TRUE(full);
    ASSERT_EQ(full->width(), 924);
    const struct {
        double ratio;
        double fit;
    } cases[] = {{1.0, 0.91}, {1.0, 0.75}, {1.25, 0.91}, {1.5, 0.91}, {1.25, 1.0}, {2.0, 1.0}};
    for (const auto& at : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << at.ratio << ", fit " << at.fit);
        const scene::DeviceGeometry geometry(at.ratio, at.fit);
        const auto picture = painted(painter, game.form(), geometry);
        ASSERT_TRUE(picture);
        expectArcScaled(*full, *picture, geometry.scale());
    }
}

// The real window at the scale and fit of the session it runs in (the test
// script runs it on small screens and at 120 and 144 dots per inch too).
TEST(ScaledWindow, ShowsTheSkyAtTheScaleOfItsBoard) {
    BoardGame game;
    win32::FontCache fonts(game.fonts);
    win32::BoardPainter painter(fonts, game.metrics);
    std::unique_ptr<Picture> seen;
    std::unique_ptr<Picture> full;
    scene::DeviceGeometry geometry;
    bool closed = false;
    ASSERT_TRUE(game.play([&] {
        if (closed) {
            return true;
        }
        geometry = game.frame->geometry();
        seen = shown(game.handle());
        full = painted(painter, game.form(), scene::DeviceGeometry(1.0, 1.0));
        PostMessageW(game.handle(), WM_CLOSE, 0, 0);
        closed = true;
        return true;
    }));
    ASSERT_TRUE(seen && full);
    std::cout << "The board at " << geometry.deviceRatio() * 100 << " %, fit " << geometry.fit()
              << ": " << seen->width() << " x " << seen->height() << " pixels\n";
    expectArcScaled(*full, *seen, geometry.scale());
}

}  // namespace
}  // namespace window_test
