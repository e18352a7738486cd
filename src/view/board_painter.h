#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "board/form.h"
#include "view/sprite_cache.h"

namespace view {

// Paints the board of a form: the background colour where the sky picture
// does not reach, the sky, then every visible label, shape and line back to
// front. It works at the painter's device resolution, so a 2x screen gets a
// sky drawn at 2x and sharp text and circles. The sky and the pictures of
// the items are cached between paints.
class BoardPainter {
  public:
    // Paints `area` (logical pixels) of the board; with no form, only the sky.
    void paint(QPainter& painter, const board::Form* form, const QRegion& area);

  private:
    void paintSky(QPainter& painter, const QRegion& area, QColor background);
    const QImage& sky(qreal ratio);
    void paintItem(QPainter& painter, const board::Drawable& item, const QRectF& bounds,
                   qreal ratio);
    void place(QPainter& painter, const SpriteKey& key, QPointF at, QSizeF area, QPointF offset,
               const std::function<void(QPainter&)>& draw);

    QImage sky_;
    qreal skyRatio_ = 0;
    SpriteCache sprites_;
};

// How each item looks, drawn with its place at the painter's origin.
void drawLabel(QPainter& painter, const board::Label& label);
void drawShape(QPainter& painter, const board::Shape& shape);
void drawLine(QPainter& painter, const board::Line& line);

}  // namespace view
