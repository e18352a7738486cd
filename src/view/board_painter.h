#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <vector>

#include "board/form.h"
#include "view/caption_layout.h"

namespace view {

// Paints the board of a form: the background colour where the sky picture
// does not reach, the sky, then every visible label, shape and line back to
// front. It works at the painter's device resolution, so a 2x screen gets a
// sky drawn at 2x and sharp text and circles. The sky and the laid-out
// captions are cached between paints.
class BoardPainter {
  public:
    // Paints `area` (logical pixels) of the board; with no form, only the sky.
    void paint(QPainter& painter, const board::Form* form, const QRegion& area);

  private:
    void paintSky(QPainter& painter, const QRegion& area, QColor background);
    const QImage& sky(qreal ratio);
    void paintLabel(QPainter& painter, const board::Label& label, CaptionLayout& caption);
    static void paintShape(QPainter& painter, const board::Shape& shape);
    static void paintLine(QPainter& painter, const board::Line& line);

    QImage sky_;
    qreal skyRatio_ = 0;
    std::vector<CaptionLayout> captions_;  // one per place in the drawing order
};

}  // namespace view
