// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "board/form_host.h"
#include "frontend/draw_ahead.h"
#include "frontend/form_binding.h"
#include "qt/board_painter.h"
#include "qt/control_widgets.h"
#include "qt/realtime_driver.h"
#include "scene/device_geometry.h"

namespace qt {

// The board of the game window: a fixed 924 x 645 logical pixels (15 twips
// to the pixel) showing the open form, with its buttons and time box as
// real widgets on top. It paints only what the model reports as changed,
// and passes left clicks on the board to the model's click rule in twips.
// When a new form is opened, everything is bound to it anew.
class BoardView : public QWidget {
  public:
    BoardView(board::FormHost& host, RealTimeDriver& driver, QWidget* parent = nullptr);
    ~BoardView() override;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    ControlWidgets& controls() { return controls_; }
    const BoardPainter& painter() const { return painter_; }

    // The board shown `fit` times its size (at most 1) on a screen too small
    // for the window: painting, buttons, time box and clicks alike.
    void setFit(double fit);
    const scene::DeviceGeometry& geometry() const { return geometry_; }

    // Captions that labels of the board will show later in the game (the
    // bonus, the chants, the end's banner and tips), each with its label, and
    // the digits of the numbers: drawn ahead of time, one in each pass of the
    // event loop once the board has first been painted, so that the paint
    // that first shows one costs no more than any other.
    void drawAheadOfTime(const std::vector<board::LaterCaption>& later);
    // How many are still to be drawn.
    std::size_t captionsToDrawAhead() const { return ahead_.size(); }

    // A new form was opened and bound: the window was shown anew.
    std::function<void()> onShownAnew;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void repaintTwips(const board::RectF& twips);
    void drawNextAhead();

    board::FormHost& host_;
    RealTimeDriver& driver_;
    ControlWidgets controls_;
    // Qt scales logical pixels to the device itself: the scene works in logical ones.
    scene::DeviceGeometry geometry_;
    BoardPainter painter_;
    frontend::DrawAhead ahead_;
    bool drawingAhead_ = false;  // the next one is already asked for
    // Last, so that it binds the open form once all of the above are made.
    std::optional<frontend::FormBinding> binding_;
};

}  // namespace qt
