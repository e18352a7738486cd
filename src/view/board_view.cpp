// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/board_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>

#include "scene/changed_areas.h"
#include "view/board_values.h"
#include "view/geometry.h"

namespace view {

// Joins the open form to a Qt widget, in both directions. The form's surface reports dirty areas
// in twips, which become update() calls, and paintEvent() has the painter draw them; left clicks
// are turned back into twips and reach the host through the driver. One form is bound at a time,
// and the hooks move when the host opens another. Painting, repaint areas, controls and clicks
// share geometry_, so they have to change together. Between paints, queued captions are drawn
// ahead, one per timer shot.
BoardView::BoardView(board::WindowHost& host, RealTimeDriver& driver, QWidget* parent)
    : QWidget(parent), host_(host), driver_(driver), controls_(*this, host, driver) {
    setFixedSize(kClientWidth, kClientHeight);
    // The sky covers every pixel, so Qt need not clear anything first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    host_.onOpened = [this](board::Form& form) {
        bind(form);
        if (onShownAnew) {
            onShownAnew();
        }
    };
    // A form opened before this view existed raises no onOpened here, so it is bound directly,
    // without onShownAnew.
    if (board::Form* form = host_.form()) {
        bind(*form);
    }
}

BoardView::~BoardView() {
    // The hook captures this view, so it must not stay behind in the host.
    host_.onOpened = nullptr;
    unbind();
}

void BoardView::setFit(double fit) {
    const scene::DeviceGeometry geometry(1.0, fit);
    if (geometry.fit() == geometry_.fit()) {
        return;
    }
    geometry_ = geometry;
    const scene::DeviceRect client = geometry_.clientRect();
    setFixedSize(client.width, client.height);
    controls_.setGeometry(geometry_);
    update();
}

void BoardView::bind(board::Form& form) {
    // This comes first because it reads bound_, which the next line overwrites.
    unbind();
    bound_ = &form;
    form.surface().onDirty = [this](const board::RectF& twips) { repaintTwips(twips); };
    form.surface().onWidgetChanged = [this] { controls_.sync(); };
    controls_.bind(form);
    update();
}

void BoardView::unbind() {
    // Only the open form is surely alive. A closed one may still be finishing
    // its last handler; its hooks then only ask for harmless repaints.
    if (bound_ && bound_ == host_.form()) {
        bound_->surface().onDirty = nullptr;
        bound_->surface().onWidgetChanged = nullptr;
    }
    bound_ = nullptr;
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
    // Starting after a paint keeps this work from delaying the first frame; the flag keeps a
    // second timer from being queued.
    if (!ahead_.empty() && !drawingAhead_) {
        drawingAhead_ = true;
        QTimer::singleShot(0, this, [this] { drawNextAhead(); });
    }
}

void BoardView::drawAheadOfTime(const std::vector<board::LaterCaption>& later) {
    // Captions are taken from the back, so they go in reversed: A, B, C is stored as C, B, A and A
    // is drawn first.
    for (auto it = later.rbegin(); it != later.rend(); ++it) {
        const board::Label& label = *it->label;
        ahead_.push_back({label.rect(), label.style(), it->foreColor, it->caption});
    }
}

void BoardView::drawNextAhead() {
    drawingAhead_ = false;
    if (ahead_.empty()) {
        return;
    }
    // The reference is good only until pop_back(), so the entry is removed after it has been
    // drawn.
    CaptionAhead& next = ahead_.back();
    board::Form* form = host_.form();
    if (next.style.autoSize && form) {
        // As the label will size itself to that caption: measured here, not
        // before the first frame.
        const board::SizeF size = form->surface().metrics().size(next.caption, next.style.font);
        next.box.width = size.width;
        next.box.height = size.height;
    }
    painter_.drawAhead(next, geometry_, devicePixelRatioF());
    ahead_.pop_back();
    // One caption per shot lets input and repaints in between.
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

}  // namespace view
