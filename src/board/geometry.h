// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

// Points, sizes and boxes of the board, in twips (or, in a front end, in
// pixels). Plain values of our own, so the game's rules need no toolkit.
namespace board {

struct PointF {
    double x = 0;
    double y = 0;

    bool operator==(const PointF&) const = default;
    friend PointF operator*(PointF p, double factor) { return {p.x * factor, p.y * factor}; }
    friend PointF operator/(PointF p, double divisor) { return {p.x / divisor, p.y / divisor}; }
};

struct SizeF {
    double width = 0;
    double height = 0;

    bool operator==(const SizeF&) const = default;
};

// A box by its top-left corner and its size.
struct RectF {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    bool operator==(const RectF&) const = default;

    double right() const { return left + width; }
    PointF center() const { return {left + width / 2, top + height / 2}; }
    double bottom() const { return top + height; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }

    // A box holds the points from its top-left corner up to, but not
    // including, its right and bottom edges: neighbouring boxes never share
    // a point.
    bool contains(PointF p) const {
        return p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    bool intersects(const RectF& other) const {
        return !isEmpty() && !other.isEmpty() && left < other.right() && other.left < right() &&
               top < other.bottom() && other.top < bottom();
    }
    // The smallest box holding both; an empty box adds nothing.
    RectF united(const RectF& other) const {
        if (other.isEmpty()) {
            return *this;
        }
        if (isEmpty()) {
            return other;
        }
        const double l = std::min(left, other.left);
        const double t = std::min(top, other.top);
        return {l, t, std::max(right(), other.right()) - l, std::max(bottom(), other.bottom()) - t};
    }
    RectF grownBy(double margin) const {
        return {left - margin, top - margin, width + 2 * margin, height + 2 * margin};
    }
};

}  // namespace board
