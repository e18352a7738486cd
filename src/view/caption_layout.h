#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QSizeF>
#include <vector>

#include "board/controls.h"

namespace view {

// A label's caption laid out in its font: on one line when the label sizes
// itself, otherwise broken into lines at its width (between words, or
// anywhere in Japanese text), each line left-aligned or centred.
//
// Qt draws glyphs of 64 device pixels and more as outlines without the
// synthetic bold it gives smaller ones, so a bold face the font does not
// have is drawn here as an outline thickened by a 24th of an em (as
// FreeType emboldens), the same at every size and device pixel ratio.
class CaptionLayout {
  public:
    CaptionLayout(const board::Label& label, double boxWidth);

    // Where the caption starts in its box: left-aligned or centred.
    QPointF origin(const QRectF& box) const;
    QSizeF size() const { return size_; }
    void draw(QPainter& painter, QPointF topLeft, QColor colour) const;

  private:
    bool oneLine_;
    bool centred_;
    QSizeF size_;
    std::vector<QGlyphRun> runs_;
    QPainterPath outline_;  // for a synthetic bold: the glyphs as one path
    double boldStroke_ = 0;
};

// True when the font Qt picks for `font` has no bold face of its own.
bool needsSyntheticBold(const QFont& font);

}  // namespace view
