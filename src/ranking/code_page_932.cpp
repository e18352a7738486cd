/*
 * Adapts Qt's converters to the one-unit interface that windowsEncode and windowsDecode call, and
 * wraps those two for Qt strings. The whole-text functions first check that both converters exist,
 * then hand over the adapter. The Windows rules walk the text and ask the adapter only for units
 * they do not settle themselves.
 */
#include "ranking/code_page_932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "ranking/windows_cp932.h"

namespace ranking {
namespace {

const char* const kCodecName = "Windows-31J";

}  // namespace

bool IcuCodePage932::isValid() const {
    return QStringEncoder(kCodecName).isValid() && QStringDecoder(kCodecName).isValid();
}

// Each unit gets converters of its own, since an ICU converter keeps its
// error once set.
std::optional<char16_t> IcuCodePage932::decode(std::string_view unit) const {
    QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(unit.data(), unit.size()));
    // One unit must give exactly one UTF-16 unit; an error, no text or a longer result becomes
    // nullopt, which windowsDecode turns into the middle dot.
    if (!decoder.isValid() || decoder.hasError() || text.size() != 1) {
        return std::nullopt;
    }
    return text.front().unicode();
}

std::optional<std::string> IcuCodePage932::encode(char32_t character) const {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(QString::fromUcs4(&character, 1));
    if (!encoder.isValid() || encoder.hasError() || bytes.isEmpty()) {
        return std::nullopt;
    }
    return bytes.toStdString();
}

std::optional<QByteArray> toCodePage932(QStringView text) {
    const IcuCodePage932 icu;
    // Without this check a missing converter would go unnoticed: encode() would refuse every
    // kanji, and each would be saved as "?".
    if (!icu.isValid()) {
        return std::nullopt;
    }
    const std::string bytes = windowsEncode(
        std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())), icu);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<QString> fromCodePage932(QByteArrayView bytes) {
    const IcuCodePage932 icu;
    if (!icu.isValid()) {
        return std::nullopt;
    }
    return QString::fromStdU16String(
        windowsDecode(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), icu));
}

}  // namespace ranking
