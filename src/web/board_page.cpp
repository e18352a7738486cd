// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/board_page.h"

#include <array>

#include "frontend/hosted_controls.h"
#include "scene/window_fit.h"
#include "web/page_bridge.h"

namespace web {

// Turns changes of the form into canvas painting and page events into input for the form. The
// binding's hooks only note changed areas or update the hosted controls; idle() paints those areas
// later. fit() sets the geometry that painting and pointer conversion share, so it has to run
// again when the viewport changes. Clicks and typing pass through the loop's input() instead of
// going straight to the host. The host must already have a form here, since its surface supplies
// the metrics, while later methods allow for none.
BoardPage::BoardPage(board::FormHost& host, PageLoop& loop)
    : host_(host),
      loop_(loop),
      metrics_(host.form()->surface().metrics()),
      scene_(metrics_),
      controls_(host) {
    binding_.emplace(host_,
                     frontend::FormHooks{[this](const board::RectF& twips) { changed_.add(twips); },
                                         [this] { controls_.sync(); },
                                         [this](board::Form& form) {
                                             controls_.bind(form);
                                             changed_.addAll();
                                         },
                                         {}});
}

void BoardPage::fit() {
    // The room the board may take in CSS pixels (the viewport less what the
    // page shows beside it, given the board's full size) and the device
    // pixel ratio.
    std::array<double, 3> room{};
    // Measured at ratio 1 and fit 1, so the page gets the unshrunk size in CSS pixels.
    const scene::DeviceRect full = scene::DeviceGeometry(1.0, 1.0).clientRect();
    kelvora_board_room(room.data(), full.width, full.height);
    // The ratio divides the device size below, so a zero or negative report counts as 1.
    const double ratio = room[2] > 0 ? room[2] : 1.0;
    const double fit =
        scene::windowFit({{static_cast<int>(room[0]), static_cast<int>(room[1])}, {0, 0}}, 1.0);
    geometry_ = scene::DeviceGeometry(ratio, fit);
    changed_.setGeometry(geometry_);
    const scene::DeviceRect device = geometry_.clientRect();
    // The canvas's backing store in device pixels, its box in CSS pixels.
    kelvora_board_size(device.width, device.height, device.width / ratio, device.height / ratio);
    // The controls are placed in CSS pixels, so they take the same fit with a ratio of 1.
    controls_.setGeometry(scene::DeviceGeometry(1.0, fit));
    changed_.addAll();
}

void BoardPage::drawAheadOfTime(const std::vector<board::LaterCaption>& later) {
    if (const board::Form* form = host_.form()) {
        ahead_.add(*form, later);
    }
}

bool BoardPage::take(const PageEvent& event) {
    switch (event.kind) {
        case PageEventKind::Pointer: {
            // Pointer places arrive in CSS pixels but geometry_ works in device pixels: at a ratio
            // of 2, x = 100 becomes 200 before it is turned into twips.
            const board::PointF twips =
                geometry_.toTwips(board::PointF{event.x * deviceRatio(), event.y * deviceRatio()});
            loop_.input([&] { host_.clickAt(twips); });
            return true;
        }
        case PageEventKind::Button:
            // The index comes from the page; one out of range presses nothing, yet the event still
            // counts as taken.
            if (event.value >= 0 &&
                event.value < static_cast<int>(frontend::kHostedButtons.size())) {
                const auto control =
                    frontend::kHostedButtons[static_cast<std::size_t>(event.value)];
                loop_.input([&] { host_.clickButton(control); });
            }
            controls_.sync();
            return true;
        case PageEventKind::TimeEdited:
            loop_.input([&] { host_.typeText(event.text); });
            controls_.sync();  // the model may refuse it (a dialog is open) or change it
            return true;
        case PageEventKind::Resized:
            fit();
            return true;
        case PageEventKind::FocusStep:
            // Only the sign of x matters here: negative steps back, zero or more steps forward.
            moveFocus(event.value, event.x < 0 ? -1 : 1);
            return true;
        default:
            return false;
    }
}

void BoardPage::moveFocus(int from, int step) {
    const board::Form* form = host_.form();
    if (!form || from < 0 || from >= static_cast<int>(frontend::kFocusPlaces)) {
        return;
    }
    const std::size_t next =
        frontend::nextInFocusOrder(static_cast<std::size_t>(from), step, [form](std::size_t place) {
            // Place 0 is the time field and place n is button n - 1, so place 3 asks
            // kHostedButtons[2].
            return place == 0 ? form->Time.visible()
                              : (form->*frontend::kHostedButtons[place - 1]).enabled();
        });
    kelvora_controls_focus(static_cast<int>(next));
}

void BoardPage::paintChanged() {
    const board::Form* form = host_.form();
    for (const scene::DeviceRect& area : changed_.take()) {
        const scene::DrawingList& list = scene_.build(form, geometry_, area);
        painter_.paint(list, area, geometry_.scale());
    }
    // The page is told once, after the first pass, that the board has been painted.
    if (!painted_) {
        painted_ = true;
        kelvora_board_painted();
    }
}

bool BoardPage::idle() {
    // Changes on the board go before drawing ahead, and a call draws at most one caption, so the
    // caller gets control back between captions.
    if (!changed_.empty()) {
        paintChanged();
        return !ahead_.empty();
    }
    if (!ahead_.empty()) {
        drawNextAhead();
    }
    return !ahead_.empty();
}

void BoardPage::drawNextAhead() {
    if (const std::optional<frontend::TextAhead> next = ahead_.next(metrics_)) {
        painter_.drawAhead(frontend::itemAhead(scene_, *next, geometry_));
    }
}

}  // namespace web
