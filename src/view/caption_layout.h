#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QSizeF>
#include <QString>
#include <vector>

#include "board/controls.h"

namespace view {

// A label's caption laid out in its font: on one line when the label sizes
// itself, otherwise broken into lines at its width (between words, or
// anywhere in Japanese text), each line left-aligned or centred. The layout
// is kept and drawn again until the caption, font or width change.
//
// Qt draws glyphs of 64 device pixels and more as outlines without the
// synthetic bold it gives smaller ones, so a bold face the font does not
// have is drawn here as an outline thickened by a 24th of an em (as
// FreeType emboldens), the same at every size and device pixel ratio.
class CaptionLayout {
  public:
    // Lays the caption out anew if anything it depends on changed.
    void update(const board::Label& label, double boxWidth);
    // The caption's place in a box: left-aligned or centred on one line.
    QPointF origin(const QRectF& box) const;
    QSizeF size() const { return size_; }
    void draw(QPainter& painter, QPointF topLeft, QColor colour) const;

  private:
    void layOut(const QString& caption, const QFont& font, double lineWidth);

    bool ready_ = false;
    QString caption_;
    board::Font font_;
    double lineWidth_ = -1;  // -1: a single line
    bool centred_ = false;

    QSizeF size_;
    std::vector<QGlyphRun> runs_;
    QPainterPath outline_;  // for a synthetic bold: the glyphs as one path
    double boldStroke_ = 0;
};

// True when the font Qt picks for `font` has no bold face of its own.
bool needsSyntheticBold(const QFont& font);

}  // namespace view
