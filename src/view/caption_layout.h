// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QSizeF>
#include <utility>
#include <vector>

#include "board/controls.h"
#include "scene/caption_lines.h"
#include "scene/drawing_list.h"
#include "scene/text_measure.h"

// Text as Qt measures and draws it for the scene: the scene breaks captions
// into lines with this measure, and each line comes back as a text run.
//
// Qt draws glyphs of 64 device pixels and more as outlines without the
// synthetic bold it gives smaller ones, so a bold face the font does not
// have is drawn here as an outline thickened by a 24th of an em (as
// FreeType emboldens), the same at every size and device pixel ratio.
namespace view {

// One line of text in the game's font, as drawRun() will draw it.
class QtTextMeasure : public scene::TextMeasure {
  public:
    scene::LineExtent measure(std::u16string_view text, const board::Font& font) const override;
    // From one layout of the whole text: the glyph advances Qt's own line
    // breaking adds up.
    std::vector<double> advances(std::u16string_view text, const board::Font& font) const override;

  private:
    // Choosing a face asks the font database: done once for each font.
    const QFont& face(const board::Font& font) const;
    mutable std::vector<std::pair<board::Font, QFont>> faces_;
};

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

// True when the font Qt picks for `font` has no bold face of its own.
bool needsSyntheticBold(const QFont& font);

}  // namespace view
