#include "board/conversions.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace board {
namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Collects the characters of the leading number into plain ASCII, skipping
// blanks, so that the C library can do the correctly rounded conversion.
std::string leadingNumber(QStringView text) {
    std::string out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i])) {
            ++i;
        }
    };
    auto digits = [&] {
        bool any = false;
        for (skipBlanks(); i < n && isDigit(text[i]); skipBlanks()) {
            out.push_back(static_cast<char>(text[i].unicode()));
            ++i;
            any = true;
        }
        return any;
    };
    skipBlanks();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        out.push_back(static_cast<char>(text[i].unicode()));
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
        qsizetype back = i;
        out.push_back('e');
        ++i;
        skipBlanks();
        if (i < n && (text[i] == u'-' || text[i] == u'+')) {
            out.push_back(static_cast<char>(text[i].unicode()));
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

}  // namespace

double numberOf(QStringView text) {
    const std::string number = leadingNumber(text);
    if (number.empty()) {
        return 0.0;
    }
    // strtod gives HUGE_VAL on overflow and a correctly rounded value otherwise;
    // very long digit strings are fine.
    double value = std::strtod(number.c_str(), nullptr);
    if (std::isinf(value)) {
        value = std::copysign(DBL_MAX, value);
    }
    return value == 0.0 ? 0.0 : value;  // no "-0"
}

QString textOf(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("0");
    }
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    if (std::isinf(value)) {
        value = std::copysign(DBL_MAX, value);
    }
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        return QString::number(static_cast<long long>(value));
    }
    // Up to 15 significant digits, trailing zeros dropped; exponents in the
    // "1E+20" style rather than C's "1e+20".
    QString text = QString::number(value, 'g', 15).toUpper();
    const qsizetype e = text.indexOf(u'E');
    if (e >= 0) {
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const QChar sign = exponent.front();
        exponent = exponent.mid(1);
        while (exponent.size() > 2 && exponent.front() == u'0') {
            exponent.remove(0, 1);
        }
        text = mantissa + u'E' + sign + exponent;
    }
    return text;
}

QString spacedTextOf(double value) {
    const QString text = textOf(value);
    return text.startsWith(u'-') ? text : u' ' + text;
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

QString rightPart(const QString& text, int n) {
    return n <= 0 ? QString() : text.right(n);
}

}  // namespace board
