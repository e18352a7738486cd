#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Code page 932, the Windows form of Shift_JIS in which RankingData.dat keeps
// its names. The conversion sits behind this one pair of functions so that a
// build without ICU can back it with the system's own code page 932.
namespace ranking {

// The text in code page 932. A character the code page cannot hold is written
// as one "?" (a pair of surrogates counts as one character), so a name never
// fails to save for one odd character. Empty only when no code page 932
// converter is available.
std::optional<QByteArray> toCodePage932(QStringView text);

// The text of bytes in code page 932; nothing when a byte sequence is not code
// page 932 (an unassigned byte, a lead byte without its trail byte) or no
// converter is available.
std::optional<QString> fromCodePage932(QByteArrayView bytes);

}  // namespace ranking
