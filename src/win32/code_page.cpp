// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/code_page.h"

#include <windows.h>

#include <array>

namespace win32 {
namespace {

constexpr UINT kCodePage = 932;

// The UTF-16 form of one code point; empty for a lone surrogate or a value
// beyond Unicode.
std::u16string utf16Of(char32_t character) {
    if (character >= 0xD800 && character <= 0xDFFF) {
        return {};
    }
    if (character < 0x10000) {
        return {static_cast<char16_t>(character)};
    }
    if (character > 0x10FFFF) {
        return {};
    }
    const char32_t offset = character - 0x10000;
    return {static_cast<char16_t>(0xD800 + (offset >> 10)),
            static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

}  // namespace

Win32CodePage932::Win32CodePage932() {
    CPINFOEXW info{};
    if (GetCPInfoExW(kCodePage, 0, &info)) {
        defaultCharacter_ = static_cast<char16_t>(info.UnicodeDefaultChar);
        if (const auto bytes = encode(defaultCharacter_)) {
            defaultCharacterBytes_ = *bytes;
        }
    }
}

std::optional<char16_t> Win32CodePage932::decode(std::string_view unit) const {
    if (unit.empty() || unit.size() > 2) {
        return std::nullopt;
    }
    if (const auto character = readOne(unit, MB_ERR_INVALID_CHARS)) {
        return character;
    }
    // The strict reading also refuses the single bytes that the code page
    // maps into the private use area (0xA0 and 0xFD to 0xFF); the plain one
    // reads them, and writes them back as the same byte. Anything else that
    // only the plain reading takes is its default character or a guess.
    const auto character = readOne(unit, 0);
    if (character && encode(*character) == std::string(unit)) {
        return character;
    }
    return std::nullopt;
}

std::optional<char16_t> Win32CodePage932::readOne(std::string_view unit, DWORD flags) const {
    std::array<wchar_t, 4> out{};
    const int written =
        MultiByteToWideChar(kCodePage, flags, unit.data(), static_cast<int>(unit.size()),
                            out.data(), static_cast<int>(out.size()));
    // Two bytes that are not a lead byte and its trail byte make two
    // characters, or none: either way not one unit.
    if (written != 1) {
        return std::nullopt;
    }
    const auto character = static_cast<char16_t>(out[0]);
    // A pair the code page leaves unassigned, read as its default character.
    if (character == defaultCharacter_ && unit != defaultCharacterBytes_) {
        return std::nullopt;
    }
    return character;
}

std::optional<std::string> Win32CodePage932::encode(char32_t character) const {
    const std::u16string text = utf16Of(character);
    if (text.empty()) {
        return std::nullopt;
    }
    std::array<char, 8> out{};
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS,
                                            reinterpret_cast<const wchar_t*>(text.data()),
                                            static_cast<int>(text.size()), out.data(),
                                            static_cast<int>(out.size()), nullptr, &usedDefault);
    if (written <= 0 || usedDefault) {
        return std::nullopt;
    }
    return std::string(out.data(), static_cast<std::size_t>(written));
}

}  // namespace win32
