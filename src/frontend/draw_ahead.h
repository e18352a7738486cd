// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "board/controls.h"
#include "board/form.h"
#include "board/services.h"
#include "scene/device_geometry.h"
#include "scene/drawing_list.h"

// A text drawn for the first time costs a paint the loading of its glyphs,
// and ticks due meanwhile wait. So
// the front ends draw once, ahead of time, everything the board shows only
// later in a game.
namespace frontend {

// One text to draw ahead, as a label would show it.
struct TextAhead {
    board::RectF box;  // twips; an autosized label's is measured when drawn
    board::LabelStyle style;
    board::Color foreColor = 0;
    std::u16string text;
};

// What to draw ahead for `form`: each caption that its labels show later,
// `later` as the game gives them (the bonus piece, the chants, the end's
// banner and tips), then the digits of every number the score board and the
// time box show, once in each of their fonts.
std::vector<TextAhead> textsToDrawAhead(const board::Form& form,
                                        const std::vector<board::LaterCaption>& later);

// Measures each of them in its font, which loads its glyphs too.
void measureAhead(const board::TextMetrics& metrics, const std::vector<TextAhead>& texts);

// The item `text` becomes, its caption broken into lines (and kept in
// `scene`) as its label will break it.
scene::Item itemAhead(scene::BoardScene& scene, const TextAhead& text,
                      const scene::DeviceGeometry& geometry);

// The texts still to draw ahead, first listed first drawn. A front end takes
// one in each idle turn of its event loop once the board has first been
// painted, so that the player never waits on more than one.
class DrawAhead {
  public:
    // Queues what textsToDrawAhead() lists for `form` after whatever is
    // still queued: nothing asked for is dropped.
    void add(const board::Form& form, const std::vector<board::LaterCaption>& later);
    // The next text, off the queue; an autosized one's box sized to its text
    // with `metrics`, as its label will size itself to it. Measured here, in
    // an idle turn, not when queued before the first frame.
    std::optional<TextAhead> next(const board::TextMetrics& metrics);

    bool empty() const { return queue_.empty(); }
    std::size_t size() const { return queue_.size(); }

  private:
    std::deque<TextAhead> queue_;
};

}  // namespace frontend
