// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "board/geometry.h"
#include "board/layout.h"

// How the board's twips meet a front end's pixels. A front end works in
// "device pixels": the pixels its painting and clicks use. The board was made
// for 15 twips to the pixel; a screen of a higher density multiplies that by
// its device pixel ratio, and a screen too small for the window shrinks the
// whole board uniformly by a fit factor of at most 1. (Qt scales for the
// device pixel ratio itself, so its front end passes a ratio of 1 and works
// in logical pixels; a Win32 front end passes the monitor's scale.)
namespace scene {

// A box of whole device pixels.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const DeviceRect&) const = default;
    int right() const { return left + width; }  // one past the last column
    int bottom() const { return top + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

// True when a box has a finite place and size and reaches into `area` (both in
// the same units). Pieces may wander to any coordinate, so this is decided in
// floating point before anything is turned into an integer.
bool reaches(const board::RectF& box, const board::RectF& area);

// The whole pixels of `area` that `box` (in pixels) touches once grown by
// `margin` pixels, or nothing when it lies entirely outside.
std::optional<DeviceRect> wholePixels(const board::RectF& box, const DeviceRect& area,
                                      double margin);

class DeviceGeometry {
  public:
    // `deviceRatio` device pixels to a logical pixel, and the board shown
    // `fit` times its size (kept in (0, 1]; anything else counts as 1).
    explicit DeviceGeometry(double deviceRatio = 1.0, double fit = 1.0);

    double deviceRatio() const { return ratio_; }
    double fit() const { return fit_; }
    // Device pixels to one of the board's own pixels (ratio x fit).
    double scale() const { return ratio_ * fit_; }
    double pixelsPerTwip() const { return scale() / board::layout::kTwipsPerPixel; }

    board::PointF toDevice(board::PointF twips) const;
    board::RectF toDevice(const board::RectF& twips) const;
    // A length in twips, such as a line's run. (Multiplied by the scale and
    // divided by the twips to the pixel, so that at a scale of 1 a box of the
    // board lands on exactly the pixels it always did.)
    double toDevice(double twips) const;
    // A length in the board's pixels, such as a pen's width.
    double fromBoardPixels(double pixels) const { return pixels * scale(); }
    // Back to twips: a click maps back through the same scale.
    board::PointF toTwips(board::PointF device) const;
    board::RectF toTwips(const board::RectF& device) const;

    // The board's client area (924 x 645 of the board's pixels) in whole
    // device pixels, rounded to the nearest pixel.
    DeviceRect clientRect() const;

    // The whole device pixels of `area` that a box in twips touches, grown by
    // `margin` device pixels, or nothing when it lies entirely outside.
    std::optional<DeviceRect> pixelArea(const board::RectF& twips, const DeviceRect& area,
                                        double margin) const;

  private:
    double ratio_;
    double fit_;
};

}  // namespace scene
