// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "scoring_steps.h"

namespace scoring_test {
namespace {

constexpr board::Color kGreen = 0x00FF00;
constexpr board::Color kRed = 0x0000FF;

// Where a control stands in the drawing order, front first.
std::ptrdiff_t depthOf(const board::Form& form, board::Drawable drawable) {
    const auto& order = form.drawingOrder();
    return std::find(order.begin(), order.end(), drawable) - order.begin();
}

// Which side of the line through a the point p lies on.
double sideOf(const board::Line& a, board::PointF p) {
    const double dx = a.to().x - a.from().x;
    const double dy = a.to().y - a.from().y;
    return dx * (p.y - a.from().y) - dy * (p.x - a.from().x);
}

// Each line's end points lie on either side of the other line.
bool cross(const board::Line& a, const board::Line& b) {
    return sideOf(a, b.from()) * sideOf(a, b.to()) < 0 &&
           sideOf(b, a.from()) * sideOf(b, a.to()) < 0;
}

// A click leaves its mark where the player sees it: a green outline circle
// or a red cross 7 pixels wide, each drawn in front of its own piece.
TEST(Marks, EachPieceHasAGreenCircleAndARedCrossInFrontOfIt) {
    Harness h;
    board::Form& form = h.form();
    ASSERT_EQ(form.Maru.size(), form.Gas.size());
    ASSERT_EQ(form.Batu.size(), 2 * form.Gas.size());
    for (int i = 0; i < form.Gas.size(); ++i) {
        SCOPED_TRACE("Gas(" + std::to_string(i) + ")");
        const std::ptrdiff_t piece = depthOf(form, &form.Gas[i]);
        board::Shape& circle = form.Maru[i];
        EXPECT_FALSE(circle.style().filled);
        EXPECT_EQ(circle.style().borderColor, kGreen);
        EXPECT_LT(depthOf(form, &circle), piece);
        for (board::Line* line : {&form.Batu[2 * i], &form.Batu[2 * i + 1]}) {
            EXPECT_EQ(line->color(), kRed);
            EXPECT_EQ(line->pixels(), 7);
            EXPECT_LT(depthOf(form, line), piece);
        }
        EXPECT_TRUE(cross(form.Batu[2 * i], form.Batu[2 * i + 1]));
    }
}

}  // namespace
}  // namespace scoring_test
