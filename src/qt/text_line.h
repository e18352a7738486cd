// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QTextLayout>

#include "board/font.h"

// One line of text as Qt lays it out, shared by measuring and drawing so that
// a line is drawn exactly as wide as it was measured.
namespace qt {

constexpr double kOneLine = 1e6;  // pixels: room for any text on one line

// True when the font Qt picks for `font` has no bold face of its own.
bool needsSyntheticBold(const QFont& font);

// The face text is laid out and drawn in: without a bold the font lacks,
// which is then drawn by thickening the outline.
struct LayoutFace {
    QFont face;
    bool syntheticBold = false;
};

LayoutFace layoutFace(const board::Font& font, double scale = 1.0);

// One line of text laid out in `face`, left-aligned or centred over `width`.
class OneLine {
  public:
    OneLine(const QString& text, const QFont& face, bool centred, double width);
    const QTextLine& line() const { return line_; }
    QList<QGlyphRun> glyphRuns() const { return layout_.glyphRuns(); }

  private:
    QTextLayout layout_;
    QTextLine line_;
};

}  // namespace qt
