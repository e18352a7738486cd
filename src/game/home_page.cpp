// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/home_page.h"

#include <exception>
#include <string_view>
#include <system_error>

namespace game {

std::u16string homePageAddress(const std::filesystem::path& programFolder) {
    const std::u16string_view builtIn = u"" KELVORA_HOME_PAGE;
    if (!builtIn.empty()) {
        return std::u16string(builtIn);
    }
    const std::filesystem::path page = programFolder / "home" / "index.html";
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(page, error);
    if (error) {
        whole = page;
    }
    try {
        return whole.make_preferred().u16string();
    } catch (const std::exception&) {
        return {};  // a Linux folder name that is not UTF-8: no page to offer
    }
}

}  // namespace game
