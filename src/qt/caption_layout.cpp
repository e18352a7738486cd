// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/caption_layout.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>

#include "qt/board_values.h"
#include "qt/geometry.h"
#include "qt/text_line.h"

namespace qt {
namespace {

QPainterPath outlineOf(const QList<QGlyphRun>& runs) {
    QPainterPath outline;
    for (const QGlyphRun& run : runs) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        if (!glyphs.isEmpty()) {
            // Qt's FreeType faces are shared between sizes, and an outline
            // comes out on the grid of whichever size the face was last set
            // to. Rendering one glyph sets it to this font's own size first,
            // so the outline does not depend on what was drawn before. In
            // grey, not in the screen's subpixels: where their layout is
            // unknown (offscreen, a server without it) Qt warns on the
            // terminal at every new size.
            (void)raw.alphaMapForGlyph(glyphs.front(), QRawFont::PixelAntialiasing);
        }
        for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i) {
            outline.addPath(raw.pathForGlyph(glyphs[i]).translated(places[i]));
        }
    }
    return outline;
}

// How many times its size the board shows a run's font (less than 1 on a
// board shown smaller): its em in device pixels over its em on the board.
double runScale(const scene::TextRun& run) {
    const double boardPixels = run.font.points * 96.0 / 72.0;
    return boardPixels > 0 && run.pixels > 0 ? run.pixels / boardPixels : 1.0;
}

}  // namespace

QFont runFace(const scene::TextRun& run) {
    return layoutFace(run.font, runScale(run)).face;
}

void drawRun(QPainter& painter, const scene::TextRun& run) {
    const LayoutFace face = layoutFace(run.font, runScale(run));
    const OneLine laid(qtText(run.text), face.face, run.align == scene::TextAlign::Centre,
                       run.box.width);
    const QList<QGlyphRun> glyphs = laid.glyphRuns();
    const QPointF topLeft(run.box.left, run.box.top);
    const QColor colour = qtColor(run.colour);
    if (face.syntheticBold) {
        const QPainterPath outline = outlineOf(glyphs);
        const double stroke = face.face.pixelSize() / 24.0;
        painter.translate(topLeft);
        painter.fillPath(outline, colour);
        painter.strokePath(outline,
                           QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.translate(-topLeft);
        return;
    }
    painter.setPen(colour);
    for (const QGlyphRun& glyphRun : glyphs) {
        painter.drawGlyphRun(topLeft, glyphRun);
    }
}

}  // namespace qt
