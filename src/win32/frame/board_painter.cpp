// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/frame/board_painter.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "scene/night_sky.h"
#include "win32/handles.h"
#include "win32/wide.h"

namespace win32 {
namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
LONG whole(double pixels) {
    return static_cast<LONG>(std::lround(pixels));
}

// Rounds the edges, not the width and height, so boxes that share an edge in the scene also meet
// on screen. A box from 0.4 to 1.6 covers pixels 0 to 2, though its width of 1.2 alone would round
// to 1.
RECT deviceRect(const board::RectF& box, board::PointF origin) {
    return {whole(origin.x + box.left), whole(origin.y + box.top), whole(origin.x + box.right()),
            whole(origin.y + box.bottom())};
}

using UniquePen = std::unique_ptr<std::remove_pointer_t<HPEN>, GdiObjectDeleter>;
using UniqueBrush = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;
using UniqueRegion = std::unique_ptr<std::remove_pointer_t<HRGN>, GdiObjectDeleter>;

void fill(HDC dc, const RECT& box, board::Color colour) {
    const UniqueBrush brush(CreateSolidBrush(colour));
    FillRect(dc, &box, brush.get());
}

// A solid pen `width` pixels wide (at least one) with round ends.
UniquePen roundPen(board::Color colour, double width) {
    const DWORD pixels = static_cast<DWORD>(std::max<LONG>(1, whole(width)));
    const LOGBRUSH ink{BS_SOLID, colour, 0};
    return UniquePen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, pixels,
                                  &ink, 0, nullptr));
}

// The ellipse inscribed in `box` as a region; a region leaves out its right
// and bottom edge, so one more pixel each way.
UniqueRegion ellipticRegion(const RECT& box) {
    return UniqueRegion(CreateEllipticRgn(box.left, box.top, box.right + 1, box.bottom + 1));
}

// An ellipse as regions rather than with a GDI pen: the inside filled, the
// outline as the ring between the pen's outer and inner edges, centred on the
// ellipse's path. Wine draws a geometric pen slowly; regions are far cheaper.
void paintEllipse(HDC dc, const scene::Ellipse& ellipse, board::PointF origin) {
    // Half the pen's width lies on each side of the path. A pen of 0.4 is raised to 1, giving 0.5;
    // a pen of 0 gives 0, which means no outline.
    const double half = ellipse.pen > 0 ? std::max(1.0, ellipse.pen) / 2 : 0;
    const board::RectF& box = ellipse.box;
    // Shrunk by half the pen, so the fill ends where the outline begins. For a box from 10 to 30
    // and a pen of 4, the inside runs from 12 to 28 and the ring's outer edge from 8 to 32.
    const UniqueRegion inside = ellipticRegion(deviceRect(
        {box.left + half, box.top + half, box.width - 2 * half, box.height - 2 * half}, origin));
    if (ellipse.fill) {
        const UniqueBrush brush(CreateSolidBrush(*ellipse.fill));
        FillRgn(dc, inside.get(), brush.get());
    }
    if (half > 0) {
        const UniqueRegion ring = ellipticRegion(deviceRect(
            {box.left - half, box.top - half, box.width + 2 * half, box.height + 2 * half},
            origin));
        // Cutting out the very region used for the fill leaves neither a gap nor an overlap
        // between the two. CombineRgn allows its target to be one of its sources.
        CombineRgn(ring.get(), ring.get(), inside.get(), RGN_DIFF);
        const UniqueBrush brush(CreateSolidBrush(ellipse.penColour));
        FillRgn(dc, ring.get(), brush.get());
    }
}

}  // namespace

void BoardPainter::paint(HDC dc, const board::Form* form, const RECT& area,
                         const scene::DeviceGeometry& geometry) {
    // The scene takes a left, top, width and height, where a RECT holds its edges: 10 to 110
    // becomes 10 and a width of 100.
    const scene::DeviceRect paintArea{area.left, area.top, area.right - area.left,
                                      area.bottom - area.top};
    const scene::DrawingList& list = scene_.build(form, geometry, paintArea);
    paintSky(dc, list.sky, area, geometry.scale());
    for (const scene::Item& item : list.items) {
        // IntersectClipRect can only narrow the clip region, so without the save and restore each
        // item would also be clipped to the items before it. The restore undoes the text colour,
        // alignment and background mode that a text part sets, too.
        const int saved = SaveDC(dc);
        const RECT clip = deviceRect(item.area, item.origin);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        for (const scene::Part& part : item.parts) {
            paintPart(dc, part, item.origin, geometry.scale());
        }
        RestoreDC(dc, saved);
    }
}

void BoardPainter::drawAhead(const std::u16string& text, const board::Font& font, double scale) {
    const std::wstring shown = wide(text);
    BackBuffer picture;
    // Measuring needs a DC, and the buffer has one only after a resize, so a single pixel serves
    // until the text's size is known.
    if (shown.empty() || !picture.resize({1, 1})) {
        return;
    }
    SIZE extent{};
    {
        // The block ends this selection before the picture is resized; the font is selected anew
        // for the drawing.
        const SelectedObject measuring(picture.dc(), fonts_.font(font, scale));
        GetTextExtentPoint32W(picture.dc(), shown.c_str(), static_cast<int>(shown.size()), &extent);
    }
    // The whole line inside the picture, so no glyph is left out as clipped.
    if (!picture.resize({std::max<LONG>(1, extent.cx), std::max<LONG>(1, extent.cy)})) {
        return;
    }
    const SelectedObject drawing(picture.dc(), fonts_.font(font, scale));
    SetBkMode(picture.dc(), TRANSPARENT);
    TextOutW(picture.dc(), 0, 0, shown.c_str(), static_cast<int>(shown.size()));
}

// The background colour, then the sky picture over it, unstretched from the
// board's top-left; made once for each scale.
void BoardPainter::paintSky(HDC dc, const scene::SkyPlacement& sky, const RECT& area,
                            double scale) {
    fill(dc, area, sky.background);
    // skyScale_ starts at 0, so the first paint at a real scale renders the picture. The ready()
    // test matters after a failed resize, which empties the buffer but leaves skyScale_ at the
    // former scale.
    if (skyScale_ != scale || !sky_.ready()) {
        const scene::SkyBitmap bitmap = scene::renderNightSky(scale);
        if (!sky_.resize({bitmap.width, bitmap.height})) {
            // The background colour is already down, and the next paint tries the picture again.
            return;
        }
        // One copy is enough because both sides hold 32-bit pixels in rows without padding; the
        // bitmap must not hold more than width times height pixels, the size of the buffer.
        std::memcpy(sky_.pixels(), bitmap.pixels.data(),
                    bitmap.pixels.size() * sizeof(std::uint32_t));
        skyScale_ = scale;
    }
    const RECT at = deviceRect(sky.box, {0, 0});
    RECT shown;
    const RECT picture{at.left, at.top, at.left + sky_.size().cx, at.top + sky_.size().cy};
    // Copies only the part of the picture inside the area. With a picture from 0 to 800 and an
    // area from 700 to 900, the columns 700 to 800 are copied; subtracting at.left and at.top
    // turns them into positions within the picture.
    if (IntersectRect(&shown, &picture, &area)) {
        BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
               sky_.dc(), shown.left - at.left, shown.top - at.top, SRCCOPY);
    }
}

// The parts' coordinates are already device pixels relative to `origin`; `scale` serves only to
// pick the font.
void BoardPainter::paintPart(HDC dc, const scene::Part& part, board::PointF origin, double scale) {
    if (const auto* rect = std::get_if<scene::FillRect>(&part)) {
        fill(dc, deviceRect(rect->box, origin), rect->colour);
    } else if (const auto* frame = std::get_if<scene::FrameRect>(&part)) {
        // Four strips inside the box, each as wide as the pen.
        const RECT box = deviceRect(frame->box, origin);
        // A thin pen still gives a strip of one pixel. The strips overlap at the corners, which
        // does no harm as they share one solid colour.
        const LONG pen = std::max<LONG>(1, whole(frame->pen));
        fill(dc, {box.left, box.top, box.right, box.top + pen}, frame->colour);
        fill(dc, {box.left, box.bottom - pen, box.right, box.bottom}, frame->colour);
        fill(dc, {box.left, box.top, box.left + pen, box.bottom}, frame->colour);
        fill(dc, {box.right - pen, box.top, box.right, box.bottom}, frame->colour);
    } else if (const auto* ellipse = std::get_if<scene::Ellipse>(&part)) {
        paintEllipse(dc, *ellipse, origin);
    } else if (const auto* segment = std::get_if<scene::Segment>(&part)) {
        // Declared before the selection, so it is destroyed after it: GDI does not delete a pen
        // that is still selected.
        const UniquePen pen = roundPen(segment->colour, segment->width);
        const SelectedObject drawn(dc, pen.get());
        MoveToEx(dc, whole(origin.x + segment->from.x), whole(origin.y + segment->from.y), nullptr);
        LineTo(dc, whole(origin.x + segment->to.x), whole(origin.y + segment->to.y));
    } else if (const auto* run = std::get_if<scene::TextRun>(&part)) {
        const SelectedObject font(dc, fonts_.font(run->font, scale));
        // Without this, each line of text would paint a box of the background colour over what
        // lies beneath.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, run->colour);
        // The y given to TextOutW is then the baseline, not the top of the cell, and the position
        // comes from the arguments, not from the DC's current position, which LineTo moves.
        SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        const std::wstring text = wide(run->text);
        TextOutW(dc, whole(origin.x + run->textLeft()), whole(origin.y + run->baseline),
                 text.c_str(), static_cast<int>(text.size()));
    }
}

}  // namespace win32
