// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainter>

#include "scene/drawing_list.h"

// Text as Qt draws it for the scene: the scene breaks captions into lines
// with QtTextMetrics, and each line comes back as a text run.
//
// Qt draws glyphs of 64 device pixels and more as outlines without the
// synthetic bold it gives smaller ones, so a bold face the font does not
// have is drawn here as an outline thickened by a 24th of an em (as
// FreeType emboldens), the same at every size and device pixel ratio.
namespace qt {

// Draws one text run of the scene, in the painter's coordinates (logical
// pixels: the scene's geometry for Qt has a device ratio of 1).
void drawRun(QPainter& painter, const scene::TextRun& run);
// The Qt font drawRun() draws the run in.
QFont runFace(const scene::TextRun& run);

}  // namespace qt
