// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/board_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <variant>

#include "qt/art.h"
#include "qt/board_values.h"
#include "qt/geometry.h"

namespace qt {
namespace {

// The scale from logical to device pixels that the painter draws at.
qreal deviceRatio(const QPainter& painter) {
    // Only the horizontal factor is read, so the result suits a painter scaled alike both ways and
    // not turned.
    const qreal ratio = painter.deviceTransform().m11();
    return ratio > 0 ? ratio : 1.0;
}

scene::DeviceRect sceneRect(const QRect& area) {
    return {area.x(), area.y(), area.width(), area.height()};
}

// std::visit picks the overload for the kind of part held. The shapes leave their pen and brush on
// the painter, so each overload sets what it depends on itself.
struct PartPainter {
    QPainter& painter;

    void operator()(const scene::FillRect& fill) const {
        painter.fillRect(qtRect(fill.box), qtColor(fill.colour));
    }
    void operator()(const scene::FrameRect& frame) const {
        // Qt centres a pen on the line it follows, so the rectangle is drawn in by half the pen to
        // keep the outline inside the box: a pen of 2 on a box from 0 to 10 runs along 1 and 9 and
        // covers 0 to 2 and 8 to 10.
        const double half = frame.pen / 2;
        painter.setPen(QPen(qtColor(frame.colour), frame.pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(qtRect(frame.box).adjusted(half, half, -half, -half));
    }
    void operator()(const scene::Ellipse& ellipse) const {
        // A QPen of width 0 would still draw a hairline, so no outline needs NoPen. With a pen,
        // half its width falls outside the box, as nothing is drawn in here.
        painter.setPen(ellipse.pen > 0 ? QPen(qtColor(ellipse.penColour), ellipse.pen)
                                       : QPen(Qt::NoPen));
        painter.setBrush(ellipse.fill ? QBrush(qtColor(*ellipse.fill)) : QBrush(Qt::NoBrush));
        painter.drawEllipse(qtRect(ellipse.box));
    }
    void operator()(const scene::Segment& segment) const {
        // The round caps reach half the width beyond both ends.
        painter.setPen(QPen(qtColor(segment.colour), segment.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(qtPoint(segment.from), qtPoint(segment.to));
    }
    void operator()(const scene::TextRun& run) const { drawRun(painter, run); }
};

}  // namespace

void drawPart(QPainter& painter, const scene::Part& part) {
    std::visit(PartPainter{painter}, part);
}

void drawItem(QPainter& painter, const scene::Item& item) {
    bool clipped = false;
    for (const scene::Part& part : item.parts) {
        // A label shows only what of its text fits in its box.
        if (!clipped && std::holds_alternative<scene::TextRun>(part)) {
            // The clip goes on at the first text and stays for the parts after it; shapes before
            // it may reach outside the area. IntersectClip keeps any clip the caller has set.
            painter.save();
            painter.setClipRect(qtRect(item.area), Qt::IntersectClip);
            clipped = true;
        }
        drawPart(painter, part);
    }
    if (clipped) {
        painter.restore();
    }
}

void BoardPainter::paint(QPainter& painter, const board::Form* form, const QRegion& area,
                         const scene::DeviceGeometry& geometry) {
    // For an area in several pieces the scene gets the one rectangle round them all, while the sky
    // is painted piece by piece.
    const scene::DrawingList& list = scene_.build(form, geometry, sceneRect(area.boundingRect()));
    paintSky(painter, area, list.sky, geometry.scale());
    const qreal ratio = deviceRatio(painter);
    for (const scene::Item& item : list.items) {
        paintItem(painter, item, ratio);
    }
}

void BoardPainter::paintItem(QPainter& painter, const scene::Item& item, qreal ratio) {
    // The cache and the drawing in place share this, so an item looks alike either way.
    const auto draw = [&item](QPainter& p) { drawItem(p, item); };
    const QPointF origin(item.origin.x, item.origin.y);
    if (const Sprite* sprite = sprites_.find(item, ratio, draw)) {
        // The area is relative to the origin: origin (100, 50) with an area starting at (-2, -2)
        // puts the picture at (98, 48).
        painter.drawImage(origin + QPointF(item.area.left, item.area.top), sprite->image);
        return;
    }
    // Too large to keep: drawn in place, clipped to its area.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Must come before the clip, which is given in the item's own coordinates.
    painter.translate(origin);
    painter.setClipRect(qtRect(item.area), Qt::IntersectClip);
    draw(painter);
    painter.restore();
}

void BoardPainter::drawAhead(const frontend::TextAhead& later,
                             const scene::DeviceGeometry& geometry, qreal ratio) {
    // `ratio` should equal what deviceRatio() gives at the later paint, as paintItem() looks the
    // picture up with that.
    const scene::Item item = frontend::itemAhead(scene_, later, geometry);
    sprites_.makeAhead(item, ratio, [&item](QPainter& p) { drawItem(p, item); });
    for (const scene::Part& part : item.parts) {
        if (const auto* run = std::get_if<scene::TextRun>(&part)) {
            QFont face = runFace(*run);
            // Captions sharing a font add it once.
            if (std::find(heldFaces_.begin(), heldFaces_.end(), face) == heldFaces_.end()) {
                (void)QFontMetricsF(face).height();  // binds it to the engine just used
                heldFaces_.push_back(std::move(face));
            }
        }
    }
}

void BoardPainter::paintSky(QPainter& painter, const QRegion& area,
                            const scene::SkyPlacement& placement, double scale) {
    // Drawn at the board's scale on the device, so a smaller board gets a
    // sky as sharp as at full size; it has `ratio` pixels to a logical one.
    const qreal ratio = deviceRatio(painter);
    const QImage& picture = sky(ratio * scale);
    // Rounded outwards to whole pixels, since regions are cut in integers.
    const QRect pictureRect = qtRect(placement.box).toAlignedRect();
    const QColor background = qtColor(placement.background);
    for (const QRect& part : area) {
        const QRect covered = part & pictureRect;
        if (!covered.isEmpty()) {
            // The source is in picture pixels: at a ratio of 2, x 10 and width 20 read from 20, 40
            // wide. The board's scale is already in the picture's size.
            const QRectF source(covered.x() * ratio, covered.y() * ratio, covered.width() * ratio,
                                covered.height() * ratio);
            painter.drawImage(QRectF(covered), picture, source);
        }
        for (const QRect& bare : QRegion(part).subtracted(pictureRect)) {
            painter.fillRect(bare, background);
        }
    }
}

const QImage& BoardPainter::sky(qreal ratio) {
    // One picture is kept, so a new ratio replaces it and ends the use of a reference returned
    // earlier.
    if (sky_.isNull() || skyRatio_ != ratio) {
        sky_ = nightSky(ratio);
        skyRatio_ = ratio;
    }
    return sky_;
}

}  // namespace qt
