#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

#include "board/code_page_932.h"

// Code page 932, the Windows form of Shift_JIS in which RankingData.dat keeps
// its names, written and read as Windows does (ranking/windows_cp932.h) over
// ICU's table of the code page.
namespace ranking {

// ICU's Windows-31J, one unit at a time.
class IcuCodePage932 : public board::CodePage932 {
  public:
    // False when this ICU has no Windows-31J converter.
    bool isValid() const;
    std::optional<char16_t> decode(std::string_view unit) const override;
    std::optional<std::string> encode(char32_t character) const override;
};

// The text in code page 932; a character the code page cannot hold is one
// "?", so a name never fails to save for one odd character. Empty only when
// no code page 932 converter is available.
std::optional<QByteArray> toCodePage932(QStringView text);

// The text of bytes in code page 932. Every byte sequence reads as some text;
// empty only when no code page 932 converter is available.
std::optional<QString> fromCodePage932(QByteArrayView bytes);

}  // namespace ranking
