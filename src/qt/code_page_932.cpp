// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/code_page_932.h"

#include <QByteArray>
#include <QString>

namespace qt {
namespace {

// Converts one character at a time between code page 932 and Unicode with Qt's string converters.
// decode() and encode() get theirs from decoder() and encoder(), which make it on first use and
// again after an error. If Qt has no converter of this name, both return nullopt.
const char* const kCodecName = "Windows-31J";

bool isCharacter(char32_t c) {
    // Surrogates are halves of a UTF-16 pair, not characters of their own.
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

QStringDecoder& QtCodePage932::decoder() const {
    if (!decoder_ || decoder_->hasError()) {
        decoder_.emplace(kCodecName, QStringConverter::Flag::Stateless);
    }
    return *decoder_;
}

QStringEncoder& QtCodePage932::encoder() const {
    if (!encoder_ || encoder_->hasError()) {
        encoder_.emplace(kCodecName, QStringConverter::Flag::Stateless);
    }
    return *encoder_;
}

std::optional<char16_t> QtCodePage932::decode(std::string_view unit) const {
    QStringDecoder& converter = decoder();
    if (!converter.isValid() || unit.empty()) {
        return std::nullopt;
    }
    const QString text =
        converter.decode(QByteArrayView(unit.data(), static_cast<qsizetype>(unit.size())));
    // Exactly one UTF-16 unit must come out: the bytes "AB" would give two and are refused.
    if (converter.hasError() || text.size() != 1) {
        return std::nullopt;
    }
    return text.front().unicode();
}

std::optional<std::string> QtCodePage932::encode(char32_t character) const {
    QStringEncoder& converter = encoder();
    if (!converter.isValid() || !isCharacter(character)) {
        return std::nullopt;
    }
    const QByteArray bytes = converter.encode(QString::fromUcs4(&character, 1));
    if (converter.hasError() || bytes.isEmpty()) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

}  // namespace qt
