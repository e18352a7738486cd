// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_controls.h"

#include <emscripten.h>

#include <optional>

#include "frontend/hosted_controls.h"
#include "scene/drawing_list.h"
#include "web/canvas_font.h"

namespace {

// Place 0 is the time box, place k the button kHostedButtons[k - 1].
EM_JS(void, jsStyleControl,
      (int place, double left, double top, double width, double height, const char16_t* caption,
       int captionLength, const char16_t* font, int fontLength, double bold, int back),
      {
          Kelvora.controls.style(place, left, top, width, height,
                                 Kelvora.textOf(HEAPU16, caption, captionLength),
                                 Kelvora.textOf(HEAPU16, font, fontLength), bold, back);
      });
EM_JS(void, jsButtonState, (int place, int enabled),
      { Kelvora.controls.buttonState(place, enabled != 0); });
EM_JS(void, jsTimeState, (const char16_t* text, int length, int foreColour, int visible), {
    Kelvora.controls.timeState(Kelvora.textOf(HEAPU16, text, length), foreColour, visible != 0);
});
EM_JS(void, jsFocusTime, (), { Kelvora.controls.focusTime(); });

int colourOf(board::Color colour) {
    return static_cast<int>(colour & 0xFFFFFFu);
}

void styleControl(int place, const board::RectF& twips, const std::u16string& caption,
                  const board::Font& font, board::Color back,
                  const scene::DeviceGeometry& geometry) {
    const std::optional<scene::DeviceRect> box =
        geometry.pixelArea(twips, geometry.clientRect(), 0);
    const scene::DeviceRect at = box.value_or(scene::DeviceRect{});
    const double pixels = geometry.fromBoardPixels(scene::fontPixels(font.points));
    const std::u16string css = web::cssFont(font, pixels);
    jsStyleControl(place, at.left, at.top, at.width, at.height, caption.data(),
                   static_cast<int>(caption.size()), css.data(), static_cast<int>(css.size()),
                   web::emboldening(font, pixels), colourOf(back));
}

}  // namespace

namespace web {

void PageControls::bind(const board::Form& form) {
    style(form);
    sync();
    jsFocusTime();
}

void PageControls::setGeometry(const scene::DeviceGeometry& cssGeometry) {
    geometry_ = cssGeometry;
    if (const board::Form* form = host_.form()) {
        style(*form);
    }
}

void PageControls::style(const board::Form& form) {
    const board::TextBox& time = form.Time;
    styleControl(0, time.rect(), u"", time.style().font, time.style().backColor, geometry_);
    for (std::size_t k = 0; k < frontend::kHostedButtons.size(); ++k) {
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
    for (std::size_t k = 0; k < frontend::kHostedButtons.size(); ++k) {
        jsButtonState(static_cast<int>(k + 1), (form->*frontend::kHostedButtons[k]).enabled());
    }
    const board::TextBox& time = form->Time;
    jsTimeState(time.text().data(), static_cast<int>(time.text().size()),
                colourOf(time.foreColor()), time.visible());
}

}  // namespace web
