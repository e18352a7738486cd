// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/caption_lines.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "scene/line_breaks.h"

namespace scene {
namespace {

// Breaks a caption into lines that fit a width, places them in the label's box and caches the
// result. LineFiller walks the break chances that lineBreaks finds in the text, grows the current
// line piece by piece and records each finished line with its measured extent. layCaption then
// stacks those lines from the top down and works out the size of the whole block. CaptionCache
// stands in front of layCaption and calls it only for a combination of caption, style and width it
// does not hold.
std::u16string_view withoutTrailingSpaces(std::u16string_view text) {
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// A low surrogate right after a high one: a line must not break before it, or the character would
// be cut in two. The end of the text never counts, so a line can always end there.
bool isSecondHalf(std::u16string_view text, std::size_t i) {
    return i > 0 && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF &&
           text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF;
}

// Fills lines greedily: each piece between two chances to break goes on the
// current line while the line, its trailing spaces left out, fits the width.
// Widths come from the text's advances when the metrics give them (one
// layout of the whole caption, as a toolkit breaks it), otherwise from
// measuring each candidate line; each finished line is measured once.
class LineFiller {
  public:
    LineFiller(std::u16string_view text, const board::Font& font, double width,
               const board::TextMetrics& metrics)
        : text_(text), font_(font), width_(width), metrics_(metrics) {
        // Advances describe one unbroken layout, so they are asked for only when the text has no
        // line feed.
        if (text_.find(u'\n') == std::u16string_view::npos) {
            advances_ = metrics_.advances(text_, font_);
        }
        // Advances need one entry for each position, the end included: 5 units need 6 entries.
        // With any other number the list is emptied, which is how widthUpTo knows it must measure
        // instead.
        if (advances_.size() != text_.size() + 1) {
            advances_.clear();
        }
    }

    // breaks[i] speaks of the boundary before unit i. The end of the text is tested first, so
    // breaks is never read past the last unit. Without wrapping, only mandatory breaks and the end
    // close a piece.
    void fill(bool wrap) {
        const std::vector<BreakKind> breaks = lineBreaks(text_);
        std::size_t pieceStart = 0;
        for (std::size_t i = 1; i <= text_.size(); ++i) {
            const bool end = i == text_.size();
            if (!end &&
                (breaks[i] == BreakKind::None || (!wrap && breaks[i] != BreakKind::Mandatory))) {
                continue;
            }
            addPiece(pieceStart, i, wrap);
            if (end || breaks[i] == BreakKind::Mandatory) {
                finishLine();
            }
            pieceStart = i;
        }
    }

    std::vector<std::pair<std::u16string_view, board::LineExtent>> lines;

  private:
    std::u16string_view lineUpTo(std::size_t end) const {
        return withoutTrailingSpaces(text_.substr(lineStart_, end - lineStart_));
    }
    // Remembers the last measurement by its start and end, so finishLine can reuse what widthUpTo
    // just measured for the same line. The starting npos values match no real position, which
    // makes the first call measure.
    board::LineExtent measured(std::size_t end) {
        if (measuredEnd_ != end || measuredStart_ != lineStart_) {
            measuredExtent_ = metrics_.measure(lineUpTo(end), font_);
            measuredStart_ = lineStart_;
            measuredEnd_ = end;
        }
        return measuredExtent_;
    }
    // The width of the current line if it ran up to `end`.
    double widthUpTo(std::size_t end) {
        if (advances_.empty()) {
            return measured(end).width;
        }
        // The advances are running totals, so a width is the difference of two. For a line from 4
        // up to 7 whose last unit is a space, it is advances_[6] - advances_[4].
        const std::size_t last = lineStart_ + lineUpTo(end).size();
        return advances_[last] - advances_[lineStart_];
    }

    // Pieces arrive in order and without gaps. One that does not fit behind the text already on
    // the line closes that line and is tried again on an empty one.
    void addPiece(std::size_t start, std::size_t end, bool wrap) {
        if (lineEnd_ > lineStart_ && wrap) {
            if (widthUpTo(end) <= width_) {
                lineEnd_ = end;
                return;
            }
            finishLine();
            lineStart_ = lineEnd_ = start;
        }
        // A single unit, or a piece of nothing but spaces, is accepted whatever its width, as it
        // cannot be broken further.
        if (!wrap || lineUpTo(end).size() <= 1 || widthUpTo(end) <= width_) {
            lineEnd_ = end;
            return;
        }
        breakAnywhere(end);
    }

    // A piece too wide for a line of its own: as much of it as fits on each
    // line, at least one character.
    void breakAnywhere(std::size_t end) {
        // With a width of 30 and seven characters of 10 each, this finishes two lines of three and
        // leaves the last character on the current line.
        while (lineStart_ < end) {
            std::size_t fits = lineStart_;
            for (std::size_t i = lineStart_ + 1; i <= end; ++i) {
                if (isSecondHalf(text_, i)) {
                    continue;
                }
                // The first character is taken without a width test. Each round therefore moves
                // forward, even at a width of 0.
                if (fits > lineStart_ && widthUpTo(i) > width_) {
                    break;
                }
                fits = i;
            }
            lineEnd_ = fits;
            // The rest of the piece stays on an open line, so that the next piece may still join
            // it.
            if (fits == end) {
                return;
            }
            finishLine();
            lineStart_ = lineEnd_ = fits;
        }
    }

    // Stores a view into the caller's caption, which must outlive `lines`. The next line begins
    // where this one ended before trimming, so trailing spaces are skipped and do not start it.
    void finishLine() {
        lines.emplace_back(lineUpTo(lineEnd_), measured(lineEnd_));
        lineStart_ = lineEnd_;
    }

    std::u16string_view text_;
    const board::Font& font_;
    double width_;
    const board::TextMetrics& metrics_;
    std::vector<double> advances_;
    std::size_t lineStart_ = 0;
    std::size_t lineEnd_ = 0;
    std::size_t measuredStart_ = std::u16string_view::npos;
    std::size_t measuredEnd_ = std::u16string_view::npos;
    board::LineExtent measuredExtent_;
};

}  // namespace

CaptionLines layCaption(const std::u16string& caption, const board::LabelStyle& style,
                        double boxWidth, const board::TextMetrics& metrics) {
    CaptionLines laid;
    if (caption.empty()) {
        return laid;
    }
    const bool oneLine = style.autoSize;
    // A negative width counts as 0, which puts each character on a line of its own.
    const double width = std::max(boxWidth, 0.0);
    LineFiller filler(caption, style.font, width, metrics);
    filler.fill(!oneLine);

    double top = 0;
    double widest = 0;
    for (const auto& [text, extent] : filler.lines) {
        CaptionLine line;
        // The text is copied here, so the result no longer depends on the caption passed in.
        line.text = std::u16string(text);
        // On a label that sizes itself the width is 0 for now: the widest line is known only after
        // the loop.
        line.box = {0, top, oneLine ? 0 : width, extent.height()};
        line.width = extent.width;
        line.ascent = extent.ascent;
        line.centred = !oneLine && style.centred;
        top += extent.height();
        widest = std::max(widest, extent.width);
        laid.lines.push_back(std::move(line));
    }
    laid.size = {oneLine ? widest : width, top};
    // With a box of 900 and a widest line of 600, a centred block starts at 150. A widest line of
    // 1200 gives -150, so the block sticks out equally on both sides.
    if (oneLine) {
        // Its lines start together; the block is centred when the label is.
        const double left = style.centred ? (boxWidth - widest) / 2 : 0;
        for (CaptionLine& line : laid.lines) {
            line.box.left = left;
            line.box.width = widest;
        }
    }
    return laid;
}

// Compares just what layCaption reads. Colours and border are left out, so a label that only
// changes colour keeps its entry; a style field that layCaption starts to use must be added here.
bool CaptionCache::Key::operator==(const Key& other) const {
    return caption == other.caption && style.font == other.style.font &&
           style.autoSize == other.style.autoSize && style.centred == other.style.centred &&
           width == other.width;
}

// May mix in only what operator== compares, or equal keys could get different hashes. The four
// flags take a bit each: bold and centred alone give 1 + 8 = 9.
std::size_t CaptionCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::hash<std::u16string>{}(key.caption);
    const auto mix = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    };
    mix(std::hash<std::u16string>{}(key.style.font.face));
    mix(std::hash<double>{}(key.style.font.points));
    mix(std::hash<double>{}(key.width));
    mix(static_cast<std::size_t>(key.style.font.bold) | key.style.font.italic << 1 |
        key.style.autoSize << 2 | key.style.centred << 3);
    return hash;
}

const CaptionLines& CaptionCache::lines(const board::Label& label) {
    return lines(label.caption(), label.style(), label.width());
}

// The reference stays good while other entries are added, but a later call that finds the cache
// full clears them all. Use or copy the lines before asking for more.
const CaptionLines& CaptionCache::lines(const std::u16string& caption,
                                        const board::LabelStyle& style, double width) {
    Key key{caption, style, width};
    if (auto found = entries_.find(key); found != entries_.end()) {
        return found->second;
    }
    if (entries_.size() >= kCapacity) {
        entries_.clear();  // captions seldom change: starting afresh is cheap
    }
    // Laid out before the emplace, because the key is moved from there.
    CaptionLines laid = layCaption(key.caption, key.style, key.width, metrics_);
    return entries_.emplace(std::move(key), std::move(laid)).first->second;
}

}  // namespace scene
