// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/window/text_measure.h"

#include "board/layout.h"
#include "win32/wide.h"

namespace win32 {

// The metrics are held by reference and must outlive this object. The memory DC is only measured
// with, never drawn to.
GdiTextMeasure::GdiTextMeasure(const Fonts& fonts, const board::TextMetrics& metrics)
    : metrics_(metrics), dc_(CreateCompatibleDC(nullptr)), fonts_(fonts) {}

// Works out a font's line once and caches it by handle. The caller must already have selected the
// handle into dc_, because the GDI queries below read the DC's current font.
const GdiTextMeasure::Line& GdiTextMeasure::line(const board::Font& font, HFONT handle) const {
    if (const auto found = lines_.find(handle); found != lines_.end()) {
        return found->second;
    }
    Line made;
    made.height = metrics_.size(u"", font).height;
    // The face's typographic ascent and descent, which the line height
    // comes from too; GDI's cell, which has room for accents above, where
    // the face gives none.
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    TEXTMETRICW cell{};
    // otmDescent is negative below the baseline, so subtracting it adds the two parts: 1500 and
    // -500 give 1500 / 2000 = 0.75. Fonts without outlines fail here and use the cell; if both
    // queries fail, the share stays 1.
    if (GetOutlineTextMetricsW(dc_.get(), sizeof outline, &outline) &&
        outline.otmAscent - outline.otmDescent > 0) {
        made.ascentShare = static_cast<double>(outline.otmAscent) /
                           static_cast<double>(outline.otmAscent - outline.otmDescent);
    } else if (GetTextMetricsW(dc_.get(), &cell) && cell.tmHeight > 0) {
        made.ascentShare = static_cast<double>(cell.tmAscent) / cell.tmHeight;
    }
    return lines_.emplace(handle, made).first->second;
}

scene::LineExtent GdiTextMeasure::measure(std::u16string_view text, const board::Font& font) const {
    HFONT handle = fonts_.font(font);
    const SelectedObject selected(dc_.get(), handle);
    const Line& metrics = line(font, handle);
    // Trailing spaces add no width; a text of spaces alone measures 0 wide but keeps its full line
    // height.
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    double width = 0;
    if (!text.empty()) {
        const std::wstring shown = wide(text);
        SIZE extent{};
        if (GetTextExtentPoint32W(dc_.get(), shown.c_str(), static_cast<int>(shown.size()),
                                  &extent)) {
            width = extent.cx * board::layout::kTwipsPerPixel;
        }
    }
    const double ascent = metrics.height * metrics.ascentShare;
    return {width, ascent, metrics.height - ascent};
}

std::vector<double> GdiTextMeasure::advances(std::u16string_view text,
                                             const board::Font& font) const {
    // The result has one entry more than the text, starting at 0: extents of 7, 15 and 20 pixels
    // give 0, 105, 225, 300 twips. Trailing spaces count here, unlike in measure().
    std::vector<double> at{0};
    if (text.empty()) {
        return at;
    }
    const SelectedObject selected(dc_.get(), fonts_.font(font));
    const std::wstring shown = wide(text);
    std::vector<int> extents(shown.size());
    SIZE whole{};
    // With a null fit pointer GDI ignores the maximum extent of 0 and fills in every position.
    if (!GetTextExtentExPointW(dc_.get(), shown.c_str(), static_cast<int>(shown.size()), 0, nullptr,
                               extents.data(), &whole)) {
        return {};  // the scene measures line by line instead
    }
    for (const int extent : extents) {
        at.push_back(extent * board::layout::kTwipsPerPixel);
    }
    return at;
}

}  // namespace win32
