// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/conversions.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace board {
namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Collects the characters of the leading number into plain ASCII, skipping
// blanks, so that the C library can do the correctly rounded conversion.
std::string leadingNumber(std::u16string_view text) {
    std::string out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) {
            ++i;
        }
    };
    auto digits = [&] {
        bool any = false;
        for (skipBlanks(); i < n && isDigit(text[i]); skipBlanks()) {
            out.push_back(static_cast<char>(text[i]));
            ++i;
            any = true;
        }
        return any;
    };
    skipBlanks();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        out.push_back(static_cast<char>(text[i]));
        ++i;
    }
    bool mantissa = digits();
    if (i < n && text[i] == u'.') {
        out.push_back('.');
        ++i;
        mantissa = digits() || mantissa;
    }
    if (!mantissa) {
        return {};
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        const std::size_t keep = out.size();
        const std::size_t back = i;
        out.push_back('e');
        ++i;
        skipBlanks();
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            out.push_back(static_cast<char>(text[i]));
            ++i;
        }
        if (!digits()) {
            out.resize(keep);  // "5e" or "5e-" is just 5
            i = back;
        }
    }
    return out;
}

template <typename Int>
Int roundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double lo = std::numeric_limits<Int>::min();
    constexpr double hi = std::numeric_limits<Int>::max();
    const double r = std::nearbyint(value);  // default rounding mode: halves to even
    if (r <= lo) {
        return std::numeric_limits<Int>::min();
    }
    if (r >= hi) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(r);
}

// Whether digits with an optional point and exponent, too far from 1 for a
// double, lie above its range (rather than below it): the decimal places
// before the first non-zero digit plus the exponent say which.
bool beyondTheTop(std::string_view number) {
    long long places = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e'; ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (c != '0' || seenDigit) {
            seenDigit = true;
            places += seenPoint ? 0 : 1;
        } else if (seenPoint) {
            --places;
        }
    }
    long long exponent = 0;
    if (i < number.size()) {
        std::string_view digits = number.substr(i + 1);
        const bool negative = digits.starts_with('-');
        if (digits.starts_with('-') || digits.starts_with('+')) {
            digits.remove_prefix(1);
        }
        if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec ==
            std::errc::result_out_of_range) {
            exponent = std::numeric_limits<long long>::max();
        }
        exponent = std::min(exponent, 100000LL);
        exponent = negative ? -exponent : exponent;
    }
    return places + exponent > 0;
}

// Reads decimal digits with an optional point and exponent, correctly
// rounded and whatever the process's locale; false when the value lies
// beyond a double's range either way.
bool readDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value).ec != std::errc::result_out_of_range;
#else
    // The WebAssembly build's libc++ has no floating-point from_chars; its C
    // library's strtod is correctly rounded and knows no other decimal point.
    const std::string digits(first, last);
    errno = 0;
    value = std::strtod(digits.c_str(), nullptr);
    return errno != ERANGE;
#endif
}

// Up to 15 significant digits, as printf's "%.15g" gives them.
std::string fifteenDigits(double value) {
    char buffer[64];
#if defined(__cpp_lib_to_chars)
    const auto end =
        std::to_chars(buffer, std::end(buffer), value, std::chars_format::general, 15).ptr;
    return {buffer, end};
#else
    const int length = std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return {buffer, static_cast<std::size_t>(std::max(length, 0))};
#endif
}

// The ASCII text of a number as the game shows it.
std::u16string widened(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

}  // namespace

double numberOf(std::u16string_view text) {
    const std::string number = leadingNumber(text);
    if (number.empty()) {
        return 0.0;
    }
    // from_chars is correctly rounded, takes any number of digits and, unlike
    // strtod, never depends on the process's locale. It takes no plus sign.
    const bool negative = number.front() == '-';
    const std::size_t start = number.front() == '-' || number.front() == '+' ? 1 : 0;
    const char* const first = number.data() + start;
    const char* const last = number.data() + number.size();
    double value = 0.0;
    if (!readDecimal(first, last, value)) {
        value = beyondTheTop({first, static_cast<std::size_t>(last - first)}) ? DBL_MAX : 0.0;
    }
    value = negative ? -value : value;
    return value == 0.0 ? 0.0 : value;  // no "-0"
}

std::u16string textOf(double value) {
    if (std::isnan(value) || value == 0.0) {
        return u"0";
    }
    if (std::isinf(value)) {
        value = std::copysign(DBL_MAX, value);
    }
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        char buffer[24];
        const auto end = std::to_chars(buffer, std::end(buffer), static_cast<long long>(value)).ptr;
        return widened({buffer, static_cast<std::size_t>(end - buffer)});
    }
    // Up to 15 significant digits, trailing zeros dropped; exponents in the
    // "1E+20" style rather than C's "1e+20".
    std::string text = fifteenDigits(value);
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        const char sign = text[e + 1];
        std::string exponent = text.substr(e + 2);
        while (exponent.size() > 2 && exponent.front() == '0') {
            exponent.erase(0, 1);
        }
        text = text.substr(0, e) + 'E' + sign + exponent;
    }
    return widened(text);
}

std::u16string spacedTextOf(double value) {
    const std::u16string text = textOf(value);
    return text.starts_with(u'-') ? text : u' ' + text;
}

std::int16_t roundTo16(double value) {
    return roundHalfEven<std::int16_t>(value);
}

std::int32_t roundTo32(double value) {
    return roundHalfEven<std::int32_t>(value);
}

double wholePart(double x) {
    return std::floor(x);
}

std::u16string rightPart(std::u16string_view text, int n) {
    if (n <= 0) {
        return {};
    }
    const auto keep = std::min(text.size(), static_cast<std::size_t>(n));
    return std::u16string(text.substr(text.size() - keep));
}

}  // namespace board
