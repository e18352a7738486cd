// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

#include "board/services.h"

namespace qt {

// Code page 932 from ICU through Qt ("Windows-31J"), one character at a time.
// A converter that reported an error is replaced before the next call, since
// an ICU converter keeps its error once set.
class QtCodePage932 : public board::CodePage932 {
  public:
    std::optional<char16_t> decode(std::string_view unit) const override;
    std::optional<std::string> encode(char32_t character) const override;

  private:
    QStringDecoder& decoder() const;
    QStringEncoder& encoder() const;

    mutable std::optional<QStringDecoder> decoder_;
    mutable std::optional<QStringEncoder> encoder_;
};

}  // namespace qt
