// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <string>
#include <vector>

#include "board/form.h"
#include "frontend/draw_ahead.h"
#include "qt/caption_layout.h"
#include "qt/sprite_cache.h"
#include "qt/text_metrics.h"
#include "scene/drawing_list.h"

namespace qt {

// Paints the board of a form from the scene's drawing list: the background
// colour where the sky picture does not reach, the sky, then every item back
// to front. It works at the painter's device resolution, so a 2x screen gets
// a sky drawn at 2x and sharp text and circles. (The scene works in logical
// pixels here: Qt scales them to the device itself.) The sky and the
// pictures of the items are cached between paints.
class BoardPainter {
  public:
    BoardPainter() = default;
    BoardPainter(const BoardPainter&) = delete;
    BoardPainter& operator=(const BoardPainter&) = delete;

    // Paints `area` (logical pixels) of the board; with no form, only the sky.
    // The geometry's fit shows the board smaller, drawn at that scale.
    void paint(QPainter& painter, const board::Form* form, const QRegion& area,
               const scene::DeviceGeometry& geometry = scene::DeviceGeometry{});

    // Draws `later` once ahead of time, at `ratio` device pixels per logical
    // one, as a paint of its label will draw it: its lines are laid out and
    // kept, its fonts chosen and kept (with the glyphs Qt rasterised for
    // them), and its picture made and kept in the sprite cache, so that the
    // paint that first shows it only copies that picture. Nothing on the
    // board changes.
    void drawAhead(const frontend::TextAhead& later, const scene::DeviceGeometry& geometry,
                   qreal ratio);

    // How many item pictures paints have had to draw (not made ahead).
    std::uint64_t picturesDrawnAtPaint() const { return sprites_.drawnOnDemand(); }

  private:
    void paintSky(QPainter& painter, const QRegion& area, const scene::SkyPlacement& sky,
                  double scale);
    const QImage& sky(qreal ratio);
    void paintItem(QPainter& painter, const scene::Item& item, qreal ratio);

    QtTextMetrics metrics_;
    scene::BoardScene scene_{metrics_};
    QImage sky_;
    qreal skyRatio_ = 0;
    SpriteCache sprites_;
    // The fonts of captions drawn ahead, held so that Qt keeps their font
    // engines, and with them the glyphs drawn, until the captions show.
    std::vector<QFont> heldFaces_;
};

// Draws one part of an item, in the item's own coordinates.
void drawPart(QPainter& painter, const scene::Part& part);
// Draws an item's parts, its text clipped to its area.
void drawItem(QPainter& painter, const scene::Item& item);

}  // namespace qt
