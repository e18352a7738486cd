// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "board/controls.h"
#include "board/form_host.h"
#include "frontend/draw_ahead.h"
#include "frontend/form_binding.h"
#include "scene/changed_areas.h"
#include "scene/device_geometry.h"
#include "scene/drawing_list.h"
#include "web/canvas_painter.h"
#include "web/page_controls.h"
#include "web/page_loop.h"

namespace web {

// The board on the page: the <canvas> painted from the scene at the
// screen's device pixel ratio, only where something changed, fitted to the
// browser's viewport by the desktop's fit rule and centred; the hosted
// controls over it; clicks, taps and pen presses through the board's click
// rule. Captions the game shows later are drawn ahead while it waits for
// "Start".
class BoardPage {
  public:
    BoardPage(board::FormHost& host, PageLoop& loop);
    BoardPage(const BoardPage&) = delete;
    BoardPage& operator=(const BoardPage&) = delete;

    // Fits the board to the viewport and paints it whole.
    void fit();
    // Queues `later` to be drawn ahead, after the first frame.
    void drawAheadOfTime(const std::vector<board::LaterCaption>& later);
    // A page event meant for the board; false for any other.
    bool take(const PageEvent& event);
    // Paints what changed, or else draws one caption ahead; true while
    // there is more to draw ahead.
    bool idle();

    const scene::DeviceGeometry& geometry() const { return geometry_; }
    // The board's CSS pixels to the device's.
    double deviceRatio() const { return geometry_.deviceRatio(); }

  private:
    void moveFocus(int from, int step);
    void paintChanged();
    void drawNextAhead();

    board::FormHost& host_;
    PageLoop& loop_;
    const board::TextMetrics& metrics_;
    scene::DeviceGeometry geometry_;
    scene::ChangedAreas changed_;
    scene::BoardScene scene_;
    CanvasPainter painter_;
    PageControls controls_;
    frontend::DrawAhead ahead_;
    bool painted_ = false;
    // Last: bound to the form once everything it calls into is made.
    std::optional<frontend::FormBinding> binding_;
};

}  // namespace web
