// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_controls.h"

#include <optional>

#include "frontend/hosted_controls.h"
#include "scene/drawing_list.h"
#include "web/canvas_font.h"
#include "web/page_bridge.h"

namespace {

// Place 0 is the time box, place k the button kHostedButtons[k - 1].
int colourOf(board::Color colour) {
    // Keeps the low 24 bits, the 0xBBGGRR the bridge takes, so the result is never negative.
    return static_cast<int>(colour & 0xFFFFFFu);
}

void styleControl(int place, const board::RectF& twips, const std::u16string& caption,
                  const board::Font& font, board::Color back,
                  const scene::DeviceGeometry& geometry) {
    // When this yields no box, the control is still styled, with a default DeviceRect, so each
    // place gets its call.
    const std::optional<scene::DeviceRect> box =
        geometry.pixelArea(twips, geometry.clientRect(), 0);
    const scene::DeviceRect at = box.value_or(scene::DeviceRect{});
    // The font is scaled by the same geometry as the box, so captions grow with the board. The CSS
    // font and the emboldening must both use this size.
    const double pixels = geometry.fromBoardPixels(scene::fontPixels(font.points));
    const std::u16string css = web::cssFont(font, pixels);
    kelvora_controls_style(place, at.left, at.top, at.width, at.height, web::pageText(caption),
                           web::pageText(css), web::emboldening(font, pixels), colourOf(back));
}

}  // namespace

namespace web {

// Places and faces go first, then state, and the focus last. sync reads the form from host_, not
// from this argument, and does nothing if the host has none open.
void PageControls::bind(const board::Form& form) {
    style(form);
    sync();
    kelvora_controls_focus_time();
}

void PageControls::setGeometry(const scene::DeviceGeometry& cssGeometry) {
    // Kept even with no form open, because the next bind styles with it.
    geometry_ = cssGeometry;
    if (const board::Form* form = host_.form()) {
        style(*form);
    }
}

void PageControls::style(const board::Form& form) {
    const board::TextBox& time = form.Time;
    // The time box gets no caption here; its text goes to the page in sync.
    styleControl(0, time.rect(), u"", time.style().font, time.style().backColor, geometry_);
    for (std::size_t k = 0; k < frontend::kHostedButtons.size(); ++k) {
        // kHostedButtons holds pointers to members, applied to this form. Index 0 becomes place 1,
        // since place 0 is the time box.
        const board::Button& button = form.*frontend::kHostedButtons[k];
        styleControl(static_cast<int>(k + 1), button.rect(), button.caption(), button.font(),
                     button.backColor(), geometry_);
    }
}

void PageControls::sync() {
    const board::Form* form = host_.form();
    if (!form) {
        return;
    }
    // The whole state is sent on every call, with no comparison against what the page already
    // shows.
    for (std::size_t k = 0; k < frontend::kHostedButtons.size(); ++k) {
        kelvora_controls_button_state(static_cast<int>(k + 1),
                                      (form->*frontend::kHostedButtons[k]).enabled());
    }
    const board::TextBox& time = form->Time;
    kelvora_controls_time_state(pageText(time.text()), colourOf(time.foreColor()), time.visible());
}

}  // namespace web
