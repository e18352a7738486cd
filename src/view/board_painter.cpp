#include "view/board_painter.h"

#include <algorithm>
#include <variant>

#include "board/layout.h"
#include "view/art.h"
#include "view/geometry.h"

namespace view {
namespace {

// The scale from logical to device pixels that the painter draws at.
qreal deviceRatio(const QPainter& painter) {
    const qreal ratio = painter.deviceTransform().m11();
    return ratio > 0 ? ratio : 1.0;
}

}  // namespace

void BoardPainter::paint(QPainter& painter, const board::Form* form, const QRegion& area) {
    const board::Color background = form ? form->backColor() : board::layout::kBackColor;
    paintSky(painter, area, qtColor(background));
    if (!form) {
        return;
    }
    const QRectF bounds(area.boundingRect());
    const std::vector<board::Drawable>& order = form->drawingOrder();
    captions_.resize(order.size());
    painter.setRenderHint(QPainter::Antialiasing);
    // The order is front first: paint from its end.
    for (std::size_t slot = order.size(); slot-- > 0;) {
        const board::Drawable& item = order[slot];
        if (const auto* label = std::get_if<board::Label*>(&item)) {
            if ((*label)->visible() && reaches(toPixels((*label)->rect()), bounds)) {
                paintLabel(painter, **label, captions_[slot]);
            }
        } else if (const auto* shape = std::get_if<board::Shape*>(&item)) {
            if ((*shape)->visible() && reaches(toPixels((*shape)->rect()), bounds)) {
                paintShape(painter, **shape);
            }
        } else if (const auto* line = std::get_if<board::Line*>(&item)) {
            if ((*line)->visible() && reaches(toPixels((*line)->rect()), bounds)) {
                paintLine(painter, **line);
            }
        }
    }
}

void BoardPainter::paintSky(QPainter& painter, const QRegion& area, QColor background) {
    const qreal ratio = deviceRatio(painter);
    const QImage& picture = sky(ratio);
    const QRect pictureRect(QPoint(0, 0), kSkySize);
    for (const QRect& part : area) {
        const QRect covered = part & pictureRect;
        if (!covered.isEmpty()) {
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
    if (sky_.isNull() || skyRatio_ != ratio) {
        sky_ = nightSky(ratio);
        skyRatio_ = ratio;
    }
    return sky_;
}

void BoardPainter::paintLabel(QPainter& painter, const board::Label& label,
                              CaptionLayout& caption) {
    const QRectF box = toPixels(label.rect());
    const board::LabelStyle& style = label.style();
    if (!style.clear) {
        painter.fillRect(box, qtColor(style.backColor));
    }
    if (style.border) {
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (label.caption().isEmpty()) {
        return;
    }
    caption.update(label, box.width());
    const QPointF at = caption.origin(box);
    const QSizeF size = caption.size();
    // A label shows only what fits in its box.
    const bool overflows = at.x() < box.left() - 0.5 ||
                           at.x() + size.width() > box.right() + 0.5 ||
                           size.height() > box.height() + 0.5;
    if (overflows) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    caption.draw(painter, at, qtColor(label.foreColor()));
    if (overflows) {
        painter.restore();
    }
}

void BoardPainter::paintShape(QPainter& painter, const board::Shape& shape) {
    const QRectF box = toPixels(shape.rect());
    const board::ShapeStyle& style = shape.style();
    // The largest circle centred in the box, its outline inside the box.
    const double diameter = std::min(box.width(), box.height());
    const double pen = style.borderPixels;
    const QRectF circle(box.center().x() - diameter / 2 + pen / 2,
                        box.center().y() - diameter / 2 + pen / 2, diameter - pen, diameter - pen);
    painter.setPen(QPen(qtColor(style.borderColor), pen));
    painter.setBrush(style.filled ? QBrush(qtColor(shape.fillColor())) : QBrush(Qt::NoBrush));
    painter.drawEllipse(circle);
}

void BoardPainter::paintLine(QPainter& painter, const board::Line& line) {
    painter.setPen(QPen(qtColor(line.color()), line.pixels(), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(line.from() / kTwipsPerPixel, line.to() / kTwipsPerPixel);
}

}  // namespace view
