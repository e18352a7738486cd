// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/fonts.h"

#include <algorithm>

#include "frontend/shipped_faces.h"
#include "win32/resource_ids.h"
#include "win32/wide.h"

namespace win32 {
namespace {

// The copy of a shipped face embedded in kelvora.exe.
int resourceOf(frontend::ShippedFace face) {
    // Every shipped face but Pop gets the Gothic resource.
    return face == frontend::ShippedFace::Pop ? KELVORA_FONT_POP : KELVORA_FONT_GOTHIC;
}

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

}  // namespace

bool japaneseFaceInstalled(const std::wstring& face) {
    // lfFaceName holds LF_FACESIZE characters with the terminating null, so a longer name cannot
    // match. An empty name would make GDI enumerate every face of the character set, and the first
    // one would count as found.
    if (face.empty() || face.size() >= LF_FACESIZE) {
        return false;
    }
    LOGFONTW wanted{};
    // With a definite character set GDI reports only fonts that support it, so a face of the right
    // name without Japanese characters counts as missing.
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    // copy() writes no terminating null; the zeroed structure supplies it.
    face.copy(wanted.lfFaceName, face.size());
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The lambda takes `this` before the members exist, but it is called only from the body of the
// other constructor, when added_ is ready.
Fonts::Fonts(HMODULE module, const Installed& installed)
    : Fonts(installed, [this, module](int resource) { return addEmbedded(module, resource); }) {}

Fonts::Fonts(const Installed& installed, const Embed& embed) : installed_(installed) {
    for (const frontend::FaceSubstitute& substitute : frontend::faceSubstitutes()) {
        const std::wstring own = wide(substitute.described);
        if (installed(own)) {
            faces_.emplace_back(substitute.described, own);
            continue;
        }
        const std::wstring family = wide(frontend::familyOf(substitute.shipped));
        faces_.emplace_back(substitute.described, family);
        const int resource = resourceOf(substitute.shipped);
        const bool added =
            std::find(embedded_.begin(), embedded_.end(), resource) != embedded_.end();
        // Two game faces may share one shipped face, so a resource already added is not added
        // again. A failed embed is not recorded, so the next face that shares it tries once more;
        // the face stays mapped to the family either way.
        if (!added && !installed(family) && embed(resource)) {
            embedded_.push_back(resource);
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
    // A face outside the table is looked up again on each call, as the answer is not kept.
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
