// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/board_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>

#include "qt/board_values.h"
#include "qt/geometry.h"
#include "scene/changed_areas.h"

namespace qt {

// Carries changes from the model to the screen and mouse presses from the screen to the model. The
// binding's hooks turn changed areas in twips into update() calls, and paintEvent() later paints
// the region Qt has gathered from them. Repaints, painting and clicks share geometry_, so they
// agree on the scale. Painting also starts the chain of zero timers that draws queued captions
// ahead.
BoardView::BoardView(board::FormHost& host, RealTimeDriver& driver, QWidget* parent)
    : QWidget(parent), host_(host), driver_(driver), controls_(*this, host, driver) {
    setFixedSize(kClientWidth, kClientHeight);
    // The sky covers every pixel, so Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    binding_.emplace(host_,
                     frontend::FormHooks{[this](const board::RectF& twips) { repaintTwips(twips); },
                                         [this] { controls_.sync(); },
                                         [this](board::Form& form) {
                                             controls_.bind(form);
                                             update();
                                         },
                                         [this](board::Form&) {
                                             if (onShownAnew) {
                                                 onShownAnew();
                                             }
                                         }});
}

BoardView::~BoardView() = default;

void BoardView::setFit(double fit) {
    const scene::DeviceGeometry geometry(1.0, fit);
    // Compares the fit as the geometry holds it, not as given, so a value that comes out as the
    // current fit costs no resizing or repaint.
    if (geometry.fit() == geometry_.fit()) {
        return;
    }
    geometry_ = geometry;
    const scene::DeviceRect client = geometry_.clientRect();
    setFixedSize(client.width, client.height);
    controls_.setGeometry(geometry_);
    update();
}

void BoardView::repaintTwips(const board::RectF& twips) {
    if (const std::optional<scene::DeviceRect> area = scene::changedPixels(twips, geometry_)) {
        update(area->left, area->top, area->width, area->height);  // Qt coalesces these
    }
}

void BoardView::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter_.paint(painter, host_.form(), event->region(), geometry_);
    }
    // drawingAhead_ lets one timer wait at a time; without it, several paints before the timer
    // fires would each start a chain of their own.
    if (!ahead_.empty() && !drawingAhead_) {
        drawingAhead_ = true;
        QTimer::singleShot(0, this, [this] { drawNextAhead(); });
    }
}

// Only queues the captions: the next paint starts drawing them, and without an open form they are
// dropped.
void BoardView::drawAheadOfTime(const std::vector<board::LaterCaption>& later) {
    if (const board::Form* form = host_.form()) {
        ahead_.add(*form, later);
    }
}

void BoardView::drawNextAhead() {
    drawingAhead_ = false;
    if (const std::optional<frontend::TextAhead> next = ahead_.next(host_.metrics())) {
        painter_.drawAhead(*next, geometry_, devicePixelRatioF());
    }
    // A new zero timer, not a loop, so that waiting input and repaints get their turn between two
    // captions.
    if (!ahead_.empty()) {
        drawingAhead_ = true;
        QTimer::singleShot(0, this, [this] { drawNextAhead(); });
    }
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const board::PointF twips = geometry_.toTwips(boardPoint(event->position()));
    driver_.input([&] { host_.clickAt(twips); });
}

}  // namespace qt
