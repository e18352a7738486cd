// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/text_metrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "win32/wide.h"

namespace win32 {
namespace {

// Measures text with GDI on one memory device context and gives the results in twips. Captions of
// several lines go through size(), single drawn lines through measure() and advances(). Each
// selects its font into the shared context first, and the helpers that read font tables and
// metrics depend on that selection. Line metrics and the split at the baseline are worked out once
// per font handle and then kept.
constexpr double kTwipsPerPixel = 15.0;

// Packs the first letter into the lowest byte, the order GetFontData expects: "hhea" becomes
// 0x61656868. The array of five takes exactly four letters and the terminator.
constexpr DWORD tableTag(const char (&name)[5]) {
    return static_cast<DWORD>(static_cast<unsigned char>(name[0])) |
           static_cast<DWORD>(static_cast<unsigned char>(name[1])) << 8 |
           static_cast<DWORD>(static_cast<unsigned char>(name[2])) << 16 |
           static_cast<DWORD>(static_cast<unsigned char>(name[3])) << 24;
}

// The first bytes of a table of the font selected into `dc`.
template <std::size_t N>
std::optional<std::array<unsigned char, N>> fontTable(HDC dc, const char (&name)[5]) {
    std::array<unsigned char, N> bytes{};
    // Any count but N, an error or a shorter table, is treated as the table being absent, so
    // callers never read bytes that were not filled.
    if (GetFontData(dc, tableTag(name), 0, bytes.data(), N) != N) {
        return std::nullopt;
    }
    return bytes;
}

// Font tables are big-endian.
template <std::size_t N>
int signed16(const std::array<unsigned char, N>& bytes, std::size_t at) {
    // The cast to 16 bits restores the sign: bytes FF 38 make 65336, which becomes -200. The
    // caller keeps at + 1 below N.
    return static_cast<std::int16_t>(bytes[at] << 8 | bytes[at + 1]);
}
template <std::size_t N>
int unsigned16(const std::array<unsigned char, N>& bytes, std::size_t at) {
    return bytes[at] << 8 | bytes[at + 1];
}

constexpr int kUseTypoMetrics = 1 << 7;  // of the OS/2 table's fsSelection

// The caption's lines, without their line ends.
std::vector<std::wstring_view> linesOf(std::wstring_view text) {
    // There is always at least one line: an empty text gives one empty line, and "a\r\nb\n" gives
    // "a", "b" and an empty last one. The views point into the caller's text, which must outlive
    // them.
    std::vector<std::wstring_view> lines;
    for (;;) {
        const std::size_t end = text.find(L'\n');
        std::wstring_view line = text.substr(0, end);
        if (!line.empty() && line.back() == L'\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::wstring_view::npos) {
            return lines;
        }
        text.remove_prefix(end + 1);
    }
}

}  // namespace

Win32TextMetrics::Win32TextMetrics(const Fonts& fonts)
    : dc_(CreateCompatibleDC(nullptr)), fonts_(fonts) {}

board::SizeF Win32TextMetrics::size(const std::u16string& caption, const board::Font& font) const {
    HFONT handle = fonts_.font(font);
    if (!dc_ || !handle) {
        return {};
    }
    const SelectedObject selected(dc_.get(), handle);
    const LineMetrics line = lineMetrics(handle, pixelSize(font.points));
    // Kept in a named local because the lines are views into it.
    const std::wstring text = wide(caption);
    const std::vector<std::wstring_view> lines = linesOf(text);
    LONG widest = 0;
    for (const std::wstring_view each : lines) {
        SIZE extent{};
        // An empty line adds height but no width, and a line GDI fails to measure is likewise left
        // out of the widest.
        if (!each.empty() &&
            GetTextExtentPoint32W(dc_.get(), each.data(), static_cast<int>(each.size()), &extent)) {
            widest = std::max(widest, extent.cx);
        }
    }
    const auto count = static_cast<double>(lines.size());
    // The gap counts only between lines: three lines of 16 pixels with a gap of 1.5 make 51
    // pixels, or 765 twips.
    const double height = count * line.height + (count - 1) * line.gap;
    return {widest * kTwipsPerPixel, std::round(height) * kTwipsPerPixel};
}

// The font must already be selected into the context. A result is kept by handle alone, so
// emPixels matters only on the first call and must be the same for every call with that handle.
Win32TextMetrics::LineMetrics Win32TextMetrics::lineMetrics(HFONT font, int emPixels) const {
    if (const auto known = lines_.find(font); known != lines_.end()) {
        return known->second;
    }
    TEXTMETRICW cell{};
    GetTextMetricsW(dc_.get(), &cell);
    // GDI's own figures, for a font without the tables.
    LineMetrics line{static_cast<double>(cell.tmHeight),
                     static_cast<double>(cell.tmExternalLeading)};
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    // 74 bytes reach to the end of the typographic line gap at offset 72, and 10 bytes to the end
    // of the horizontal header's line gap at offset 8.
    const auto os2 = fontTable<74>(dc_.get(), "OS/2");
    const auto hhea = fontTable<10>(dc_.get(), "hhea");
    if (GetOutlineTextMetricsW(dc_.get(), sizeof outline, &outline) && outline.otmEMSquare > 0 &&
        os2 && hhea) {
        // The font was made with an em of exactly emPixels.
        const double scale = emPixels / static_cast<double>(outline.otmEMSquare);
        const bool typographic = (unsigned16(*os2, 62) & kUseTypoMetrics) != 0;
        const int ascent = typographic ? signed16(*os2, 68) : signed16(*hhea, 4);
        const int descent = typographic ? signed16(*os2, 70) : signed16(*hhea, 6);
        const int gap = typographic ? signed16(*os2, 72) : signed16(*hhea, 8);
        // Descent is negative below the baseline, so subtracting it adds its depth: ascent 880,
        // descent -120 and an em of 1000 at 16 pixels give a height of 16.
        line = {(ascent - descent) * scale, gap * scale};
    }
    lines_.emplace(font, line);
    return line;
}

// Needs the font selected, as lineMetrics() does. The returned reference stays good when other
// fonts are added later, since a map does not move its entries.
const Win32TextMetrics::DrawnLine& Win32TextMetrics::drawnLine(const board::Font& font,
                                                               HFONT handle) const {
    if (const auto found = drawnLines_.find(handle); found != drawnLines_.end()) {
        return found->second;
    }
    DrawnLine made;
    made.height = size(u"", font).height;
    // The face's typographic ascent and descent, which the line height
    // comes from too; GDI's cell, which has room for accents above, where
    // the face gives none.
    OUTLINETEXTMETRICW outline{};
    outline.otmSize = sizeof outline;
    TEXTMETRICW cell{};
    if (GetOutlineTextMetricsW(dc_.get(), sizeof outline, &outline) &&
        outline.otmAscent - outline.otmDescent > 0) {
        // An ascent of 14 and a descent of -2 give a share of 0.875. If neither source gives a
        // usable height, the share stays 1 and the whole line lies above the baseline.
        made.ascentShare = static_cast<double>(outline.otmAscent) /
                           static_cast<double>(outline.otmAscent - outline.otmDescent);
    } else if (GetTextMetricsW(dc_.get(), &cell) && cell.tmHeight > 0) {
        made.ascentShare = static_cast<double>(cell.tmAscent) / cell.tmHeight;
    }
    return drawnLines_.emplace(handle, made).first->second;
}

board::LineExtent Win32TextMetrics::measure(std::u16string_view text,
                                            const board::Font& font) const {
    HFONT handle = fonts_.font(font);
    const SelectedObject selected(dc_.get(), handle);
    const DrawnLine& line = drawnLine(font, handle);
    // Trailing spaces do not count towards the width; a text of nothing but spaces has width 0 and
    // still the full line height.
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    double width = 0;
    if (!text.empty()) {
        const std::wstring shown = wide(text);
        SIZE extent{};
        if (GetTextExtentPoint32W(dc_.get(), shown.c_str(), static_cast<int>(shown.size()),
                                  &extent)) {
            width = extent.cx * kTwipsPerPixel;
        }
    }
    const double ascent = line.height * line.ascentShare;
    return {width, ascent, line.height - ascent};
}

// Returns a leading 0 and then the running extent after each wide character: extents of 7 and 15
// pixels give 0, 105 and 225. Trailing spaces are kept, unlike in measure(). Empty text gives a
// single 0, so an empty result means only that GDI failed.
std::vector<double> Win32TextMetrics::advances(std::u16string_view text,
                                               const board::Font& font) const {
    std::vector<double> at{0};
    if (text.empty()) {
        return at;
    }
    const SelectedObject selected(dc_.get(), fonts_.font(font));
    const std::wstring shown = wide(text);
    std::vector<int> extents(shown.size());
    SIZE whole{};
    // With no pointer for the count that fits, GDI ignores the maximum width, so the 0 passed here
    // limits nothing.
    if (!GetTextExtentExPointW(dc_.get(), shown.c_str(), static_cast<int>(shown.size()), 0, nullptr,
                               extents.data(), &whole)) {
        return {};  // the scene measures line by line instead
    }
    for (const int extent : extents) {
        at.push_back(extent * kTwipsPerPixel);
    }
    return at;
}

}  // namespace win32
