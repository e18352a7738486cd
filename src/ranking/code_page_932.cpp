#include "ranking/code_page_932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <utility>

namespace ranking {
namespace {

// ICU's Windows-31J table is IBM's, which swaps three control codes
// (byte 0x1A is U+001C, 0x1C is U+007F, 0x7F is U+001A). Windows maps every
// byte below 0x80 to the same code point; these pairs put that back.
constexpr std::array<std::pair<char16_t, char16_t>, 3> kWindowsToIcu = {{
    {u'\x1A', u'\x1C'},
    {u'\x1C', u'\x7F'},
    {u'\x7F', u'\x1A'},
}};

char16_t windowsToIcu(char16_t c) {
    for (const auto& [windows, icu] : kWindowsToIcu) {
        if (c == windows) {
            return icu;
        }
    }
    return c;
}

char16_t icuToWindows(char16_t c) {
    for (const auto& [windows, icu] : kWindowsToIcu) {
        if (c == icu) {
            return windows;
        }
    }
    return c;
}

const char* const kCodecName = "Windows-31J";

QString forIcu(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out) {
        c = QChar(windowsToIcu(c.unicode()));
    }
    return out;
}

// The slow road, taken only for a text that does not convert whole: one
// character at a time, "?" for each that does not convert. Each character
// gets a converter of its own, since an ICU converter keeps its error once set.
QByteArray encodeEachCharacter(QStringView text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder.encode(text.mid(i, length));
        out += encoder.hasError() ? QByteArray("?") : bytes;
        i += length;
    }
    return out;
}

}  // namespace

std::optional<QByteArray> toCodePage932(QStringView text) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) {
        return std::nullopt;
    }
    const QString icuText = forIcu(text);
    QByteArray bytes = encoder.encode(icuText);
    if (encoder.hasError()) {
        bytes = encodeEachCharacter(icuText);
    }
    return bytes;
}

std::optional<QString> fromCodePage932(QByteArrayView bytes) {
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) {
        return std::nullopt;
    }
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    for (QChar& c : text) {
        c = QChar(icuToWindows(c.unicode()));
    }
    return text;
}

}  // namespace ranking
