// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/fonts.h"

#include <algorithm>

#include "win32/resource_ids.h"
#include "win32/wide.h"

namespace win32 {
namespace {

struct Substitute {
    std::u16string_view gameFace;
    const wchar_t* family;
    int resource;
};

// As the Linux build maps them: VL Gothic has the metrics the pieces were
// laid out with (a 48 pt "Co2" measures 1440 x 960 twips); Reggae One is a
// heavy pop display face like the one the title, the end banner and the
// buttons were designed in.
constexpr Substitute kSubstitutes[] = {
    {u"HG創英角ｺﾞｼｯｸUB", L"VL Gothic", KELVORA_FONT_GOTHIC},
    {u"HGS創英角ｺﾞｼｯｸUB", L"VL Gothic", KELVORA_FONT_GOTHIC},
    {u"HG創英角ﾎﾟｯﾌﾟ体", L"Reggae One", KELVORA_FONT_POP},
    {u"HGS創英角ﾎﾟｯﾌﾟ体", L"Reggae One", KELVORA_FONT_POP},
};

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

}  // namespace

bool japaneseFaceInstalled(const std::wstring& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) {
        return false;
    }
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    face.copy(wanted.lfFaceName, face.size());
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

Fonts::Fonts(HMODULE module, const Installed& installed)
    : Fonts(installed, [this, module](int resource) { return addEmbedded(module, resource); }) {}

Fonts::Fonts(const Installed& installed, const Embed& embed) : installed_(installed) {
    for (const Substitute& substitute : kSubstitutes) {
        const std::wstring own = wide(substitute.gameFace);
        if (installed(own)) {
            faces_.emplace_back(substitute.gameFace, own);
            continue;
        }
        faces_.emplace_back(substitute.gameFace, substitute.family);
        const bool added =
            std::find(embedded_.begin(), embedded_.end(), substitute.resource) != embedded_.end();
        if (!added && !installed(substitute.family) && embed(substitute.resource)) {
            embedded_.push_back(substitute.resource);
        }
    }
}

Fonts::~Fonts() {
    for (HANDLE font : added_) {
        RemoveFontMemResourceEx(font);
    }
}

std::wstring Fonts::faceFor(std::u16string_view gameFace) const {
    for (const auto& [game, drawn] : faces_) {
        if (game == gameFace) {
            return drawn;
        }
    }
    const std::wstring own = wide(gameFace);
    return installed_(own) ? own : kLastResort;
}

bool Fonts::addEmbedded(HMODULE module, int resource) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    void* data = loaded ? LockResource(loaded) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    if (!data || size == 0) {
        return false;
    }
    DWORD fonts = 0;
    HANDLE added = AddFontMemResourceEx(data, size, nullptr, &fonts);
    if (!added || fonts == 0) {
        return false;
    }
    added_.push_back(added);
    return true;
}

}  // namespace win32
