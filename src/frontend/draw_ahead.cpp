// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/draw_ahead.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "board/layout.h"

namespace frontend {
namespace {

// Every character a number on the board can show.
constexpr char16_t kDigits[] = u"0123456789-.";

}  // namespace

// Builds and drains a queue of texts to be drawn before the board shows them. Captions come first,
// each with its label's box and style as they are at the time of the call, then one digit string
// per distinct number font. DrawAhead appends that list and hands texts out from the front, and
// itemAhead turns one into a scene item through the scene's own caption store.
std::vector<TextAhead> textsToDrawAhead(const board::Form& form,
                                        const std::vector<board::LaterCaption>& later) {
    std::vector<TextAhead> texts;
    for (const board::LaterCaption& caption : later) {
        // An entry with no label has no box or style to copy, so it is skipped.
        if (caption.label) {
            const board::Label& label = *caption.label;
            texts.push_back({label.rect(), label.style(), caption.foreColor, caption.caption});
        }
    }
    // The three scores share one font.
    std::vector<board::Font> numberFonts{form.Time.style().font};
    // With one font for the time box and another shared by the scores, this leaves two fonts,
    // hence two digit strings.
    for (const int i :
         {board::layout::kTokuHits, board::layout::kTokuPenalties, board::layout::kTokuNetScore}) {
        const board::Font& font = form.Toku[i].style().font;
        if (std::find(numberFonts.begin(), numberFonts.end(), font) == numberFonts.end()) {
            numberFonts.push_back(font);
        }
    }
    for (const board::Font& font : numberFonts) {
        board::LabelStyle style;
        style.font = font;
        style.autoSize = true;
        style.clear = true;
        // The box starts empty; autoSize makes next() fill in its width and height.
        texts.push_back({{}, style, 0, kDigits});
    }
    return texts;
}

void measureAhead(const board::TextMetrics& metrics, const std::vector<TextAhead>& texts) {
    for (const TextAhead& text : texts) {
        metrics.size(text.text, text.style.font);
    }
}

scene::Item itemAhead(scene::BoardScene& scene, const TextAhead& text,
                      const scene::DeviceGeometry& geometry) {
    // The box width is used as it stands, so an autosized text must have come through next()
    // first.
    const scene::CaptionLines& lines =
        scene.captions().lines(text.text, text.style, text.box.width);
    return scene::labelItem(text.box, text.style, text.foreColor, lines, geometry);
}

void DrawAhead::add(const board::Form& form, const std::vector<board::LaterCaption>& later) {
    std::vector<TextAhead> texts = textsToDrawAhead(form, later);
    queue_.insert(queue_.end(), std::make_move_iterator(texts.begin()),
                  std::make_move_iterator(texts.end()));
}

std::optional<TextAhead> DrawAhead::next(const board::TextMetrics& metrics) {
    if (queue_.empty()) {
        return std::nullopt;
    }
    // Moved out before the pop, which destroys the queued element.
    TextAhead text = std::move(queue_.front());
    queue_.pop_front();
    if (text.style.autoSize) {
        const board::SizeF size = metrics.size(text.text, text.style.font);
        // Only the size changes; left and top stay as queued.
        text.box.width = size.width;
        text.box.height = size.height;
    }
    return text;
}

}  // namespace frontend
