// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/controls.h"
#include "board/geometry.h"
#include "board/services.h"

namespace scene {

// One line of a caption, placed in its label's box (twips, from the box's
// top-left corner). A centred line is centred in `box` over its `width`;
// otherwise it starts at the box's left.
struct CaptionLine {
    std::u16string text;  // without the line feed or trailing spaces
    board::RectF box;     // the line's place: full box width when wrapped
    double width = 0;     // its measured advance
    double ascent = 0;    // its baseline below box.top
    bool centred = false;

    bool operator==(const CaptionLine&) const = default;
    // Where the text itself starts.
    double textLeft() const { return centred ? box.left + (box.width - width) / 2 : box.left; }
};

// A label's caption laid out in its font: on one line (broken only at line
// feeds) when the label sizes itself, otherwise broken at its width between
// words or anywhere in Japanese text, a word too long for a line of its own
// broken where it reaches the edge.
struct CaptionLines {
    std::vector<CaptionLine> lines;
    board::SizeF size;  // the widest line (or the box's width when wrapped) by all lines' height

    bool operator==(const CaptionLines&) const = default;
};

CaptionLines layCaption(const std::u16string& caption, const board::LabelStyle& style,
                        double boxWidth, const board::TextMetrics& metrics);

// The lines of the captions a board shows, laid out once and kept while
// they stay the same (captions change a few times a second at most).
class CaptionCache {
  public:
    static constexpr std::size_t kCapacity = 256;

    explicit CaptionCache(const board::TextMetrics& metrics) : metrics_(metrics) {}
    const CaptionLines& lines(const board::Label& label);
    // The lines a label of this style and width (twips) shows the caption in:
    // asked ahead of time, they are then ready when the label shows it.
    const CaptionLines& lines(const std::u16string& caption, const board::LabelStyle& style,
                              double width);
    std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        std::u16string caption;
        board::LabelStyle style;
        double width;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    const board::TextMetrics& metrics_;
    std::unordered_map<Key, CaptionLines, KeyHash> entries_;
};

}  // namespace scene
