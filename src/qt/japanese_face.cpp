// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/japanese_face.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <set>
#include <string>

namespace qt {
namespace {

// Picks an installed face by asking fontconfig for Japanese twice, once as sans-serif and once as
// serif, and comparing the family lists its configuration fills in. The installed fonts are then
// walked from the closest match to the sans-serif request onwards, and the first one that is named
// for sans-serif alone and can write Japanese is taken. An empty string means that no font
// qualified or that a fontconfig call gave nothing.
struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetRelease {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;
using FontSet = std::unique_ptr<FcFontSet, FontSetRelease>;

const FcChar8* text(const char* value) {
    return reinterpret_cast<const FcChar8*>(value);
}

// A request for a generic family in Japanese, as the configuration fills it
// in: its family list holds the faces the configuration gives for it.
Pattern japanese(const char* generic) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        return pattern;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, text(generic));
    FcPatternAddString(pattern.get(), FC_LANG, text("ja"));
    // The language must already be in the pattern here, since configuration rules can test it when
    // they add families. Both substitutions have to run before the pattern is sorted against.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::set<std::string> familiesOf(const FcPattern* pattern) {
    std::set<std::string> families;
    FcChar8* family = nullptr;
    // The string still belongs to the pattern, so the set keeps its own copy.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        families.emplace(reinterpret_cast<const char*>(family));
    }
    return families;
}

bool writesJapanese(const FcPattern* font) {
    FcLangSet* languages = nullptr;
    FcCharSet* characters = nullptr;
    FcBool scalable = FcFalse;
    // Each getter must match before its result is used, so the order of these tests matters. One
    // hiragana and one katakana letter stand for the kana.
    return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
           FcLangSetHasLang(languages, text("ja")) == FcLangEqual &&
           FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar(characters, U'あ') && FcCharSetHasChar(characters, U'ア') &&
           FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

}  // namespace

QString japaneseSansFace() {
    const Pattern sans = japanese("sans-serif");
    const Pattern serif = japanese("serif");
    if (!sans || !serif) {
        return {};
    }
    const std::set<std::string> sansFaces = familiesOf(sans.get());
    const std::set<std::string> serifFaces = familiesOf(serif.get());
    FcResult result = FcResultNoMatch;
    // Untrimmed: trimming would drop a Japanese face whose characters earlier fonts already cover.
    const FontSet sorted(FcFontSort(nullptr, sans.get(), FcFalse, nullptr, &result));
    if (!sorted) {
        return {};
    }
    for (int i = 0; i < sorted->nfont; ++i) {
        const FcPattern* font = sorted->fonts[i];
        FcChar8* name = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) {
            continue;
        }
        const std::string family(reinterpret_cast<const char*>(name));
        // Named for sans-serif and never for serif, as far as the configuration knows.
        if (sansFaces.count(family) && !serifFaces.count(family) && writesJapanese(font)) {
            return QString::fromStdString(family);
        }
    }
    return {};
}

}  // namespace qt
