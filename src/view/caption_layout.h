// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QSizeF>

#include "board/controls.h"
#include "scene/caption_lines.h"
#include "scene/drawing_list.h"

// Text as Qt draws it for the scene: the scene breaks captions into lines
// with QtTextMetrics, and each line comes back as a text run.
//
// Qt draws glyphs of 64 device pixels and more as outlines without the
// synthetic bold it gives smaller ones, so a bold face the font does not
// have is drawn here as an outline thickened by a 24th of an em (as
// FreeType emboldens), the same at every size and device pixel ratio.
namespace view {

// Draws one text run of the scene, in the painter's coordinates (logical
// pixels: the scene's geometry for Qt has a device ratio of 1).
void drawRun(QPainter& painter, const scene::TextRun& run);
// The Qt font drawRun() draws the run in.
QFont runFace(const scene::TextRun& run);

// A label's caption as the scene lays it out, in logical pixels.
class CaptionLayout {
  public:
    CaptionLayout(const board::Label& label, double boxWidth);

    // Where the caption starts in its box: left-aligned or centred.
    QPointF origin(const QRectF& box) const;
    QSizeF size() const { return size_; }
    void draw(QPainter& painter, QPointF topLeft, QColor colour) const;

  private:
    scene::CaptionLines lines_;
    board::Font font_;
    QSizeF size_;
};

}  // namespace view
