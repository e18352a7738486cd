// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/canvas_painter.h"

#include <emscripten.h>

#include <algorithm>
#include <variant>

#include "scene/night_sky.h"
#include "web/canvas_font.h"

namespace {

// Every drawing call names its canvas: 0 the board, 1 the one that draws ahead.
constexpr int kBoard = 0;
constexpr int kAhead = 1;

EM_JS(void, jsSetSky, (const std::uint32_t* pixels, int width, int height), {
    Kelvora.canvas.setSky(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width,
                          height);
});
EM_JS(void, jsBeginArea,
      (double left, double top, double width, double height, double skyLeft, double skyTop,
       double skyWidth, double skyHeight, int background),
      {
          Kelvora.canvas.beginArea(left, top, width, height, skyLeft, skyTop, skyWidth, skyHeight,
                                   background);
      });
EM_JS(void, jsEnd, (int canvas), { Kelvora.canvas.end(canvas); });
EM_JS(void, jsBeginItem,
      (int canvas, double x, double y, double left, double top, double width, double height,
       int clip),
      { Kelvora.canvas.beginItem(canvas, x, y, left, top, width, height, clip); });
EM_JS(void, jsFillRect, (int canvas, double x, double y, double w, double h, int colour),
      { Kelvora.canvas.fillRect(canvas, x, y, w, h, colour); });
EM_JS(void, jsFrameRect,
      (int canvas, double x, double y, double w, double h, int colour, double pen),
      { Kelvora.canvas.frameRect(canvas, x, y, w, h, colour, pen); });
EM_JS(void, jsEllipse,
      (int canvas, double x, double y, double w, double h, int fill, int penColour, double pen),
      { Kelvora.canvas.ellipse(canvas, x, y, w, h, fill, penColour, pen); });
EM_JS(void, jsSegment,
      (int canvas, double x1, double y1, double x2, double y2, int colour, double width),
      { Kelvora.canvas.segment(canvas, x1, y1, x2, y2, colour, width); });
EM_JS(void, jsText,
      (int canvas, const char16_t* text, int length, const char16_t* font, int fontLength, double x,
       double y, int colour, double bold),
      {
          Kelvora.canvas.text(canvas, Kelvora.textOf(HEAPU16, text, length),
                              Kelvora.textOf(HEAPU16, font, fontLength), x, y, colour, bold);
      });

int colourOf(board::Color colour) {
    return static_cast<int>(colour & 0xFFFFFFu);
}

struct PartPainter {
    int canvas;

    void operator()(const scene::FillRect& fill) const {
        jsFillRect(canvas, fill.box.left, fill.box.top, fill.box.width, fill.box.height,
                   colourOf(fill.colour));
    }
    void operator()(const scene::FrameRect& frame) const {
        jsFrameRect(canvas, frame.box.left, frame.box.top, frame.box.width, frame.box.height,
                    colourOf(frame.colour), frame.pen);
    }
    void operator()(const scene::Ellipse& ellipse) const {
        jsEllipse(canvas, ellipse.box.left, ellipse.box.top, ellipse.box.width, ellipse.box.height,
                  ellipse.fill ? colourOf(*ellipse.fill) : -1, colourOf(ellipse.penColour),
                  ellipse.pen);
    }
    void operator()(const scene::Segment& segment) const {
        jsSegment(canvas, segment.from.x, segment.from.y, segment.to.x, segment.to.y,
                  colourOf(segment.colour), segment.width);
    }
    void operator()(const scene::TextRun& run) const {
        const std::u16string font = web::cssFont(run.font, run.pixels);
        jsText(canvas, run.text.data(), static_cast<int>(run.text.size()), font.data(),
               static_cast<int>(font.size()), run.textLeft(), run.baseline, colourOf(run.colour),
               web::emboldening(run.font, run.pixels));
    }
};

void drawItem(int canvas, const scene::Item& item) {
    // A label shows only what of its text fits in its box.
    const bool clip = std::any_of(
        item.parts.begin(), item.parts.end(),
        [](const scene::Part& part) { return std::holds_alternative<scene::TextRun>(part); });
    jsBeginItem(canvas, item.origin.x, item.origin.y, item.area.left, item.area.top,
                item.area.width, item.area.height, clip ? 1 : 0);
    for (const scene::Part& part : item.parts) {
        std::visit(PartPainter{canvas}, part);
    }
    jsEnd(canvas);
}

}  // namespace

namespace web {

void CanvasPainter::prepareSky(double scale) {
    if (scale == skyScale_) {
        return;
    }
    const scene::SkyBitmap sky = scene::renderNightSky(scale);
    jsSetSky(sky.pixels.data(), sky.width, sky.height);
    skyScale_ = scale;
}

void CanvasPainter::paint(const scene::DrawingList& list, const scene::DeviceRect& area,
                          double scale) {
    prepareSky(scale);
    const board::RectF& sky = list.sky.box;
    jsBeginArea(area.left, area.top, area.width, area.height, sky.left, sky.top, sky.width,
                sky.height, colourOf(list.sky.background));
    for (const scene::Item& item : list.items) {
        drawItem(kBoard, item);
    }
    jsEnd(kBoard);
}

void CanvasPainter::drawAhead(const scene::Item& item) {
    drawItem(kAhead, item);
}

}  // namespace web
