// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any text (the bytes as UTF-8) to the number conversion, which must
// give a finite result for every input, and to the conversions that take its
// result on, which must keep within their documented ranges.
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/conversions.h"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
            .toStdU16String();
    const double value = board::numberOf(text);
    require(std::isfinite(value));

    const double whole = board::wholePart(value);
    require(std::floor(whole) == whole && whole <= value && (whole == value || whole + 1 > value));
    const std::u16string written = board::textOf(value);
    require(!written.empty());
    // 15 significant digits: the text reads back within a few parts in 1e15.
    require(std::abs(board::numberOf(written) - value) <= std::abs(value) * 1e-14);
    require(board::spacedTextOf(value).ends_with(written));
    const std::int16_t rounded = board::roundTo16(value);
    if (value >= 32767) {
        require(rounded == 32767);
    } else if (value <= -32768) {
        require(rounded == -32768);
    } else {
        require(std::abs(rounded - value) <= 0.5);
    }
    return 0;
}
