// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "board/controls.h"
#include "board/form.h"
#include "board/geometry.h"
#include "scene/caption_lines.h"
#include "scene/device_geometry.h"

// The list of things to draw for one paint of the board, back to front, in
// device pixels. A front end draws the sky, then each item: every part of an
// item in the item's own coordinates (its origin at `Item::origin`), clipped
// to the item's area. Colours are 0x00BBGGRR, as the board holds them (and as
// Windows' COLORREF is). Everything is antialiased.
namespace scene {

// A rectangle filled with one colour.
struct FillRect {
    board::RectF box;
    board::Color colour = 0;
    bool operator==(const FillRect&) const = default;
};

// The outline of a rectangle, `pen` wide, lying inside the box (its pen runs
// along the box inset by half the pen).
struct FrameRect {
    board::RectF box;
    board::Color colour = 0;
    double pen = 1;
    bool operator==(const FrameRect&) const = default;
};

// An ellipse (the game's circles are ones in a square): `box` is where the
// middle of its pen runs; filled when `fill` is set; no outline when `pen` is 0.
struct Ellipse {
    board::RectF box;
    std::optional<board::Color> fill;
    board::Color penColour = 0;
    double pen = 0;
    bool operator==(const Ellipse&) const = default;
};

// A straight line `width` wide with round ends.
struct Segment {
    board::PointF from;
    board::PointF to;
    board::Color colour = 0;
    double width = 1;
    bool operator==(const Segment&) const = default;
};

enum class TextAlign : std::uint8_t { Left, Centre };

// One line of text. `box` is the line's place (its top is the top of the
// line, `baseline` lies `box.top + ascent` down): left-aligned text starts at
// box.left, centred text is centred in the box over its `advance` (a front
// end may centre it itself, the same way). The font is the game's own (face
// name as the layout names it, points, bold, italic); `pixels` is its size in
// device pixels (points at 96 dots per inch, times the scale), unrounded.
struct TextRun {
    std::u16string text;
    board::Font font;
    double pixels = 0;
    board::Color colour = 0;
    board::RectF box;
    TextAlign align = TextAlign::Left;
    double advance = 0;
    double baseline = 0;
    bool operator==(const TextRun&) const = default;
    double textLeft() const {
        return align == TextAlign::Centre ? box.left + (box.width - advance) / 2 : box.left;
    }
};

using Part = std::variant<FillRect, FrameRect, Ellipse, Segment, TextRun>;

// One label, shape or line of the board. Two items with equal `parts` and
// `area` look the same wherever they are, so a front end may draw an item
// once into a picture and copy it; `look` is a hash of both for such a cache.
struct Item {
    enum Kind : std::uint8_t { Label, Shape, Line } kind = Label;
    board::PointF origin;  // device pixels: the item's (0, 0)
    board::RectF area;     // the item's own coordinates: all it may paint
    std::vector<Part> parts;
    std::uint64_t look = 0;

    // Where the item paints on the device.
    board::RectF deviceArea() const {
        return {origin.x + area.left, origin.y + area.top, area.width, area.height};
    }
};

// The starry sky, the board's background picture: drawn unstretched from the
// top-left of the board at `box` (device pixels; it reaches 50 of the
// board's pixels below the board). Where it does not reach, the board is
// filled with `background`. See scene/night_sky.h for the picture itself.
struct SkyPlacement {
    board::RectF box;
    board::Color background = 0;
};

struct DrawingList {
    DeviceRect client;  // the whole board
    SkyPlacement sky;
    std::vector<Item> items;  // back to front
};

// Builds the drawing list of a board each paint. It keeps the laid-out
// captions between paints, so a paint measures only captions that changed.
class BoardScene {
  public:
    explicit BoardScene(const board::TextMetrics& metrics) : captions_(metrics) {}

    // The items of `form` (none without a form) that reach `area` (device
    // pixels), back to front, for the geometry. The list lives until the
    // next call.
    const DrawingList& build(const board::Form* form, const DeviceGeometry& geometry,
                             const DeviceRect& area);

    CaptionCache& captions() { return captions_; }

  private:
    CaptionCache captions_;
    DrawingList list_;
};

// The items one control becomes (nothing when it is hidden).
std::optional<Item> labelItem(const board::Label& label, const CaptionLines& caption,
                              const DeviceGeometry& geometry);
// A shown label's item from what decides its look: its box (twips), style,
// text colour and laid-out caption. A label that will show another caption
// later can be drawn this way ahead of time.
Item labelItem(const board::RectF& box, const board::LabelStyle& style, board::Color foreColor,
               const CaptionLines& caption, const DeviceGeometry& geometry);
std::optional<Item> shapeItem(const board::Shape& shape, const DeviceGeometry& geometry);
std::optional<Item> lineItem(const board::Line& line, const DeviceGeometry& geometry);

// The size of a font's points at 96 dots per inch, in board pixels.
double fontPixels(double points);

}  // namespace scene
