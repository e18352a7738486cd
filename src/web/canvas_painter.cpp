// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/canvas_painter.h"

#include <algorithm>
#include <variant>

#include "scene/night_sky.h"
#include "web/canvas_font.h"
#include "web/page_bridge.h"

namespace {

// Hands a drawing list to the page's canvas, one call per part. paint() readies the sky, opens the
// area, draws the items in list order and closes the area; drawAhead() sends a single item through
// the same steps to another canvas. Items nest inside the area, and each begin needs its own end
// on the same canvas.
constexpr int kBoard = static_cast<int>(web::PageCanvas::Board);
constexpr int kAhead = static_cast<int>(web::PageCanvas::Ahead);

// Keeps the low 24 bits, so 0xFF123456 becomes 0x123456. The result is never negative, which
// leaves -1 free to mean no fill.
int colourOf(board::Color colour) {
    return static_cast<int>(colour & 0xFFFFFFu);
}

// std::visit picks the overload for the part's type, so a new kind of part needs an overload here
// before drawItem() compiles.
struct PartPainter {
    int canvas;

    void operator()(const scene::FillRect& fill) const {
        kelvora_canvas_fill_rect(canvas, fill.box.left, fill.box.top, fill.box.width,
                                 fill.box.height, colourOf(fill.colour));
    }
    void operator()(const scene::FrameRect& frame) const {
        kelvora_canvas_frame_rect(canvas, frame.box.left, frame.box.top, frame.box.width,
                                  frame.box.height, colourOf(frame.colour), frame.pen);
    }
    // The fill is optional and goes out as -1 when absent; the outline's colour and pen are passed
    // either way.
    void operator()(const scene::Ellipse& ellipse) const {
        kelvora_canvas_ellipse(canvas, ellipse.box.left, ellipse.box.top, ellipse.box.width,
                               ellipse.box.height, ellipse.fill ? colourOf(*ellipse.fill) : -1,
                               colourOf(ellipse.penColour), ellipse.pen);
    }
    void operator()(const scene::Segment& segment) const {
        kelvora_canvas_segment(canvas, segment.from.x, segment.from.y, segment.to.x, segment.to.y,
                               colourOf(segment.colour), segment.width);
    }
    void operator()(const scene::TextRun& run) const {
        const std::u16string font = web::cssFont(run.font, run.pixels);
        // The font and the bold outline are both worked out from run.pixels, so the weight grows
        // in step with the glyphs.
        kelvora_canvas_text(canvas, web::pageText(run.text), web::pageText(font), run.textLeft(),
                            run.baseline, colourOf(run.colour),
                            web::emboldening(run.font, run.pixels));
    }
};

void drawItem(int canvas, const scene::Item& item) {
    // A label shows only what of its text fits in its box.
    const bool clip = std::any_of(
        item.parts.begin(), item.parts.end(),
        [](const scene::Part& part) { return std::holds_alternative<scene::TextRun>(part); });
    // One text part is enough to ask for clipping, which then covers the item's other parts too.
    kelvora_canvas_begin_item(canvas, item.origin.x, item.origin.y, item.area.left, item.area.top,
                              item.area.width, item.area.height, clip ? 1 : 0);
    for (const scene::Part& part : item.parts) {
        std::visit(PartPainter{canvas}, part);
    }
    kelvora_canvas_end(canvas);
}

}  // namespace

namespace web {

void CanvasPainter::prepareSky(double scale) {
    // The sky is rendered again only when the scale changes. skyScale_ starts at 0, so the first
    // real scale always renders it.
    if (scale == skyScale_) {
        return;
    }
    const scene::SkyBitmap sky = scene::renderNightSky(scale);
    // The bitmap is local to this function, so the page has to take the pixels during this call.
    kelvora_canvas_set_sky(sky.pixels.data(), sky.width, sky.height);
    skyScale_ = scale;
}

void CanvasPainter::paint(const scene::DrawingList& list, const scene::DeviceRect& area,
                          double scale) {
    // Must come before the area is opened, so that its background is drawn from a sky of the
    // present scale.
    prepareSky(scale);
    const board::RectF& sky = list.sky.box;
    kelvora_canvas_begin_area(area.left, area.top, area.width, area.height, sky.left, sky.top,
                              sky.width, sky.height, colourOf(list.sky.background));
    for (const scene::Item& item : list.items) {
        drawItem(kBoard, item);
    }
    kelvora_canvas_end(kBoard);
}

void CanvasPainter::drawAhead(const scene::Item& item) {
    drawItem(kAhead, item);
}

}  // namespace web
