// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/home_page.h"

#include <string_view>
#include <system_error>

namespace game {
namespace {

bool keptAsItIs(char8_t c) {
    return (c >= u8'a' && c <= u8'z') || (c >= u8'A' && c <= u8'Z') || (c >= u8'0' && c <= u8'9') ||
           std::u8string_view(u8"-._~/:").find(c) != std::u8string_view::npos;
}

}  // namespace

std::u16string homePageAddress(const std::filesystem::path& programFolder) {
    const std::u16string_view builtIn = u"" KELVORA_HOME_PAGE;
    if (!builtIn.empty()) {
        return std::u16string(builtIn);
    }
    return fileAddress(programFolder / "home" / "index.html");
}

std::u16string fileAddress(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(file, error);
    const std::u8string path = (error ? file : whole).generic_u8string();
    std::u16string address = u"file://";
    if (!path.starts_with(u8'/')) {
        address += u'/';  // a drive letter: file:///C:/...
    }
    constexpr std::u16string_view kHex = u"0123456789ABCDEF";
    for (const char8_t c : path) {
        if (keptAsItIs(c)) {
            address += static_cast<char16_t>(c);
        } else {
            address += u'%';
            address += kHex[static_cast<unsigned char>(c) >> 4];
            address += kHex[static_cast<unsigned char>(c) & 0xF];
        }
    }
    return address;
}

}  // namespace game
