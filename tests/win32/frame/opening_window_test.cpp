// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "support/win32/board_game.h"

// The window as it opens, seen in its real pixels on the screen under Wine,
// and its frame's close box, which ends the program with nothing saved.
namespace window_test {
namespace {

struct KnownPixel {
    const char* what;
    POINT at;  // client pixels at 96 dots per inch
    COLORREF colour;
};

// Pixels whose colour the layout fixes: faces of controls and of the disc,
// away from any caption.
const KnownPixel kKnownPixels[] = {
    {"the Earth's dark red fill, above its caption", {475, 206}, RGB(192, 0, 0)},
    {"the Earth's dark red fill, below its caption", {475, 470}, RGB(192, 0, 0)},
    {"the face of \"Start\"", {141, 193}, RGB(0, 255, 0)},
    {"the face of \"Reset\"", {225, 193}, RGB(0, 255, 0)},
    {"the face of \"HP\"", {55, 193}, RGB(255, 0, 255)},
    {"the time box's yellow", {219, 131}, RGB(255, 255, 0)},
    {"the yellow of the label \"Time\"", {141, 131}, RGB(255, 255, 0)},
};

TEST(OpeningWindow, ShowsTheBoardAtItsKnownPixelsAndClosesFromItsFrameWithNothingSaved) {
    BoardGame game;
    std::vector<COLORREF> seen;
    int title = 0, earthCaption = 0, heading = 0, darkSky = 0;
    RECT client{};
    bool closed = false;
    ASSERT_TRUE(game.play([&] {
        if (closed) {
            return true;
        }
        const HWND board = game.handle();
        GetClientRect(board, &client);
        for (const KnownPixel& known : kKnownPixels) {
            seen.push_back(screenPixel(board, known.at));
        }
        // Captions in their colours: "Kelvora" green, "Earth" cyan, "Co2削減" bright green.
        title = screenPixelsOf(board, {54, 38, 486, 86}, RGB(0, 192, 0));
        earthCaption = screenPixelsOf(board, {352, 302, 602, 387}, RGB(0, 255, 255));
        heading = screenPixelsOf(board, {538, 48, 636, 75}, RGB(0, 255, 0));
        // The night sky between the buttons and the disc.
        darkSky = screenPixelsOf(board, {40, 300, 200, 500}, RGB(0, 0, 0));
        PostMessageW(board, WM_CLOSE, 0, 0);
        closed = true;
        return true;
    }));
    EXPECT_EQ(client.right, 924);
    EXPECT_EQ(client.bottom, 645);
    ASSERT_EQ(seen.size(), std::size(kKnownPixels));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], kKnownPixels[i].colour)
            << kKnownPixels[i].what << ": " << std::hex << seen[i];
    }
    EXPECT_GT(title, 300);
    EXPECT_GT(earthCaption, 1500);
    EXPECT_GT(heading, 100);
    EXPECT_GT(darkSky, 160 * 200 * 9 / 10);
    EXPECT_FALSE(game.rankingBytes().has_value()) << "closing from the frame saved the ranking";
}

}  // namespace
}  // namespace window_test
