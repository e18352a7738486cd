#include "ranking/code_page_932.h"
#include "ranking/ranking_record.h"

namespace ranking {
namespace {

// The name as the layout can hold it. A double quote is doubled, as quoted
// fields usually escape it, and reads back as one. A control character (a
// line break above all) would break the one-record-a-line layout, so it is
// written as a space: the nearest thing a line of text can hold.
QString nameAsWritten(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'"') {
            out += QStringLiteral("\"\"");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<QByteArray> recordOf(std::int16_t score, const QString& name) {
    const std::optional<QByteArray> encoded = toCodePage932(nameAsWritten(name));
    if (!encoded) {
        return std::nullopt;
    }
    QByteArray record = QByteArray::number(score);
    record += ",\"";
    record += *encoded;
    record += "\"\r\n";
    return record;
}

}  // namespace ranking
