/*
 * Paints in two passes: first the sky or background colour over the area asked for, then the
 * form's items from the back of the drawing order to the front. For each item in reach a key is
 * built from the values that decide its looks, and place() asks the sprite cache for a picture
 * under that key or draws the item directly. The draw functions work from the item's own origin,
 * so one picture serves wherever the item moves. Items measure in twips, the painter in logical
 * pixels, and the ratio leads on to device pixels.
 */
#include "view/board_painter.h"

#include <algorithm>
#include <variant>

#include "board/layout.h"
#include "view/art.h"
#include "view/caption_layout.h"
#include "view/geometry.h"

namespace view {
namespace {

// The scale from logical to device pixels that the painter draws at.
qreal deviceRatio(const QPainter& painter) {
    // Only the horizontal scale is read; a zero or mirrored one falls back to 1.0, since the ratio
    // later sizes the sky image.
    const qreal ratio = painter.deviceTransform().m11();
    return ratio > 0 ? ratio : 1.0;
}

std::uint32_t labelFlags(const board::LabelStyle& style) {
    // Each style switch has a bit of its own, so no two combinations share a key: autoSize with
    // border gives 1 + 8 = 9.
    return (style.autoSize ? 1u : 0u) | (style.clear ? 2u : 0u) | (style.centred ? 4u : 0u) |
           (style.border ? 8u : 0u);
}

SpriteKey labelKey(const board::Label& label, qreal ratio) {
    const board::LabelStyle& style = label.style();
    // Whatever drawLabel() reads must be part of the key, or a changed label would show its old
    // picture. Position is left out, so a moved label keeps its picture.
    return {SpriteKey::Label,  label.caption(), style.font,
            label.foreColor(), style.backColor, labelFlags(style),
            label.width(),     label.height(),  ratio};
}

SpriteKey shapeKey(const board::Shape& shape, qreal ratio) {
    const board::ShapeStyle& style = shape.style();
    // Bit 0 says filled and the border width sits above it: a filled shape with a 3 pixel border
    // gives 3 * 2 + 1 = 7.
    const std::uint32_t flags =
        static_cast<std::uint32_t>(std::max(style.borderPixels, 0)) << 1 | (style.filled ? 1u : 0u);
    return {SpriteKey::Shape, {},   {}, style.borderColor, shape.fillColor(), flags, shape.width(),
            shape.height(),   ratio};
}

SpriteKey lineKey(const board::Line& line, qreal ratio) {
    // Only the way from one end to the other counts, so parallel lines of equal length, colour and
    // width share a picture.
    const QPointF run = qtPoint(line.to()) - qtPoint(line.from());
    return {SpriteKey::Line, {},      {},
            line.color(),    0,       static_cast<std::uint32_t>(line.pixels()),
            run.x(),         run.y(), ratio};
}

// Lines reach half their width past their ends; antialiasing one pixel more.
constexpr double kLineMargin = 1.0;

}  // namespace

void BoardPainter::paint(QPainter& painter, const board::Form* form, const QRegion& area) {
    const board::Color background = form ? form->backColor() : board::layout::kBackColor;
    paintSky(painter, area, qtColor(background));
    if (!form) {
        return;
    }
    // This is coarser than the region: an item lying between two separate parts of it passes the
    // test as well.
    const QRectF bounds(area.boundingRect());
    const qreal ratio = deviceRatio(painter);
    const std::vector<board::Drawable>& order = form->drawingOrder();
    // The order is front first: paint from its end.
    for (auto item = order.rbegin(); item != order.rend(); ++item) {
        paintItem(painter, *item, bounds, ratio);
    }
}

void BoardPainter::paintItem(QPainter& painter, const board::Drawable& item, const QRectF& bounds,
                             qreal ratio) {
    if (const auto* label = std::get_if<board::Label*>(&item)) {
        const QRectF box = toPixels((*label)->rect());
        // Hidden or distant items drop out before a key is built, so they never reach the cache.
        if ((*label)->visible() && reaches(box, bounds)) {
            place(painter, labelKey(**label, ratio), box.topLeft(), box.size(), {},
                  [label](QPainter& p) { drawLabel(p, **label); });
        }
    } else if (const auto* shape = std::get_if<board::Shape*>(&item)) {
        const QRectF box = toPixels((*shape)->rect());
        if ((*shape)->visible() && reaches(box, bounds)) {
            place(painter, shapeKey(**shape, ratio), box.topLeft(), box.size(), {},
                  [shape](QPainter& p) { drawShape(p, **shape); });
        }
    } else if (const auto* line = std::get_if<board::Line*>(&item)) {
        const QRectF covered = toPixels((*line)->rect());
        if ((*line)->visible() && reaches(covered, bounds)) {
            // A line is placed by its starting point, not its box's corner, because drawLine()
            // starts at the origin. If that point is (100, 50) and the area begins at (38, 48),
            // the offset is (-62, -2).
            const QPointF from = qtPoint((*line)->from()) / kTwipsPerPixel;
            const QRectF area =
                covered.adjusted(-kLineMargin, -kLineMargin, kLineMargin, kLineMargin);
            place(painter, lineKey(**line, ratio), from, area.size(), area.topLeft() - from,
                  [line](QPainter& p) { drawLine(p, **line); });
        }
    }
}

void BoardPainter::place(QPainter& painter, const SpriteKey& key, QPointF at, QSizeF area,
                         QPointF offset, const std::function<void(QPainter&)>& draw) {
    if (const Sprite* sprite = sprites_.find(key, area, offset, draw)) {
        painter.drawImage(at + sprite->offset, sprite->image);
        return;
    }
    // Too large to keep: drawn in place, clipped to its area.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The move comes before the clip, whose rectangle is in the item's own coordinates.
    // Intersecting keeps any clip the painter already had.
    painter.translate(at);
    painter.setClipRect(QRectF(offset, area), Qt::IntersectClip);
    draw(painter);
    painter.restore();
}

void BoardPainter::paintSky(QPainter& painter, const QRegion& area, QColor background) {
    const qreal ratio = deviceRatio(painter);
    const QImage& picture = sky(ratio);
    const QRect pictureRect(QPoint(0, 0), kSkySize);
    for (const QRect& part : area) {
        const QRect covered = part & pictureRect;
        if (!covered.isEmpty()) {
            // The source is counted in the image's own pixels: at ratio 2, a part at (10, 20) of
            // 30 x 40 reads from (20, 40), 60 x 80.
            const QRectF source(covered.x() * ratio, covered.y() * ratio, covered.width() * ratio,
                                covered.height() * ratio);
            painter.drawImage(QRectF(covered), picture, source);
        }
        // A part from x = 900 that is 50 wide gets 24 columns of sky, and the 26 past the
        // picture's edge at 924 get the plain colour.
        for (const QRect& bare : QRegion(part).subtracted(pictureRect)) {
            painter.fillRect(bare, background);
        }
    }
}

const QImage& BoardPainter::sky(qreal ratio) {
    // One sky is held at a time, so a new ratio redraws it in place, and a reference returned
    // earlier then shows the new picture.
    if (sky_.isNull() || skyRatio_ != ratio) {
        sky_ = nightSky(ratio);
        skyRatio_ = ratio;
    }
    return sky_;
}

void drawLabel(QPainter& painter, const board::Label& label) {
    const QRectF box(0, 0, label.width() / kTwipsPerPixel, label.height() / kTwipsPerPixel);
    const board::LabelStyle& style = label.style();
    if (!style.clear) {
        painter.fillRect(box, qtColor(style.backColor));
    }
    if (style.border) {
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards puts the one pixel pen on the outermost pixels: a box 100 wide is
        // outlined from 0.5 to 99.5.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (label.caption().empty()) {
        return;
    }
    // A label shows only what fits in its box.
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    // The width goes in as pixels; the layout turns it into twips itself.
    const CaptionLayout caption(label, box.width());
    caption.draw(painter, caption.origin(box), qtColor(label.foreColor()));
    painter.restore();
}

void drawShape(QPainter& painter, const board::Shape& shape) {
    const QRectF box(0, 0, shape.width() / kTwipsPerPixel, shape.height() / kTwipsPerPixel);
    const board::ShapeStyle& style = shape.style();
    // The largest circle centred in the box, its outline inside the box.
    const double diameter = std::min(box.width(), box.height());
    const double pen = style.borderPixels;
    // The pen straddles the outline, so the circle shrinks by half a pen on each side. In a 100 x
    // 60 box with a 4 pixel border it starts at (22, 2) and is 56 across, its ink filling the full
    // 60.
    const QRectF circle(box.center().x() - diameter / 2 + pen / 2,
                        box.center().y() - diameter / 2 + pen / 2, diameter - pen, diameter - pen);
    // Qt draws a pen of width 0 as a one pixel line, so having no border needs NoPen.
    painter.setPen(pen > 0 ? QPen(qtColor(style.borderColor), pen) : QPen(Qt::NoPen));
    painter.setBrush(style.filled ? QBrush(qtColor(shape.fillColor())) : QBrush(Qt::NoBrush));
    painter.drawEllipse(circle);
}

void drawLine(QPainter& painter, const board::Line& line) {
    // Round caps add half the width beyond each end, which the area given to place() has to cover.
    painter.setPen(QPen(qtColor(line.color()), line.pixels(), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, 0), (qtPoint(line.to()) - qtPoint(line.from())) / kTwipsPerPixel);
}

}  // namespace view
