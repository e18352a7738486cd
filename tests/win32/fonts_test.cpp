// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/fonts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "test_resource_ids.h"
#include "win32/font_cache.h"
#include "win32/handles.h"
#include "win32/resource_ids.h"
#include "win32/text_metrics.h"

namespace {

const std::u16string kGothic = u"HG創英角ｺﾞｼｯｸUB";
const std::u16string kTimeBox = u"HGS創英角ｺﾞｼｯｸUB";
const std::u16string kPop = u"HG創英角ﾎﾟｯﾌﾟ体";
const std::u16string kButton = u"HGS創英角ﾎﾟｯﾌﾟ体";

struct FaceCase {
    std::set<std::wstring> installed;
    std::wstring gothic, timeBox, pop, button;
    std::vector<int> embedded;
};

TEST(Fonts, DrawsTheGameFacesWhereInstalledElseTheLinuxSubstitutesEmbeddingWhatIsMissing) {
    const FaceCase cases[] = {
        {{},
         L"VL Gothic",
         L"VL Gothic",
         L"Reggae One",
         L"Reggae One",
         {KELVORA_FONT_GOTHIC, KELVORA_FONT_POP}},
        {{L"VL Gothic", L"Reggae One"},
         L"VL Gothic",
         L"VL Gothic",
         L"Reggae One",
         L"Reggae One",
         {}},
        {{L"VL Gothic"},
         L"VL Gothic",
         L"VL Gothic",
         L"Reggae One",
         L"Reggae One",
         {KELVORA_FONT_POP}},
        {{L"HG創英角ｺﾞｼｯｸUB", L"HGS創英角ｺﾞｼｯｸUB", L"HG創英角ﾎﾟｯﾌﾟ体", L"HGS創英角ﾎﾟｯﾌﾟ体"},
         L"HG創英角ｺﾞｼｯｸUB",
         L"HGS創英角ｺﾞｼｯｸUB",
         L"HG創英角ﾎﾟｯﾌﾟ体",
         L"HGS創英角ﾎﾟｯﾌﾟ体",
         {}},
        // One of a pair installed: the other still needs its substitute.
        {{L"HG創英角ｺﾞｼｯｸUB", L"Reggae One"},
         L"HG創英角ｺﾞｼｯｸUB",
         L"VL Gothic",
         L"Reggae One",
         L"Reggae One",
         {KELVORA_FONT_GOTHIC}},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.installed.size() << " faces installed");
        const win32::Fonts fonts(
            [&](const std::wstring& face) { return c.installed.count(face) > 0; },
            [](int) { return true; });
        EXPECT_EQ(fonts.faceFor(kGothic), c.gothic);
        EXPECT_EQ(fonts.faceFor(kTimeBox), c.timeBox);
        EXPECT_EQ(fonts.faceFor(kPop), c.pop);
        EXPECT_EQ(fonts.faceFor(kButton), c.button);
        EXPECT_EQ(fonts.embedded(), c.embedded);
        EXPECT_EQ(fonts.faceFor(u"MS Mincho"), L"VL Gothic");  // not installed: the last resort
    }
}

std::wstring drawnCharacters() {
    HRSRC found =
        FindResourceW(nullptr, MAKEINTRESOURCEW(KELVORA_TEST_DRAWN_CHARACTERS), RT_RCDATA);
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    const int size = static_cast<int>(SizeofResource(nullptr, found));
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, data, size, text.data(), static_cast<int>(text.size()))));
    return text;
}

DWORD resourceSize(int resource) {
    return SizeofResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(resource), RT_RCDATA));
}

struct DrawnFace {
    std::u16string gameFace;
    const wchar_t* substitute;
    int resource;
};

// On a machine without the substitutes the copies inside the program are
// what GDI draws with, and they hold every character the game draws; where
// Windows has them, its own. The test script's Wine sees none of Linux's
// fonts and says so, and there the copies must be drawn. (Wine, unlike
// Windows, lists the fonts a process added for itself among the installed
// ones, so which copy is drawn is told by the font's data, not by listing.)
TEST(Fonts, DrawsTheSubstitutesFromWindowsOrElseFromTheProgram) {
    const char* hidden = std::getenv("KELVORA_WINE_WITHOUT_LINUX_FONTS");
    const bool mustEmbed = hidden != nullptr && std::string(hidden) == "1";
    const win32::Fonts fonts(GetModuleHandleW(nullptr));
    win32::FontCache cache(fonts);
    const win32::UniqueDc dc(CreateCompatibleDC(nullptr));
    const std::wstring characters = drawnCharacters();
    ASSERT_GT(characters.size(), 150u);
    const DrawnFace faces[] = {{kGothic, L"VL Gothic", KELVORA_FONT_GOTHIC},
                               {kPop, L"Reggae One", KELVORA_FONT_POP}};
    for (const DrawnFace& face : faces) {
        SCOPED_TRACE(testing::PrintToString(face.gameFace));
        const win32::SelectedObject selected(dc.get(), cache.font({face.gameFace, 48}));
        wchar_t name[LF_FACESIZE] = {};
        GetTextFaceW(dc.get(), LF_FACESIZE, name);
        EXPECT_EQ(std::wstring(name), face.substitute);
        const bool ours = GetFontData(dc.get(), 0, 0, nullptr, 0) == resourceSize(face.resource);
        EXPECT_TRUE(ours || !mustEmbed);
        if (!ours) {
            continue;  // Windows' own copy
        }
        std::vector<WORD> glyphs(characters.size());
        ASSERT_NE(
            GetGlyphIndicesW(dc.get(), characters.c_str(), static_cast<int>(characters.size()),
                             glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
            GDI_ERROR);
        for (std::size_t i = 0; i < characters.size(); ++i) {
            EXPECT_NE(glyphs[i], 0xFFFF)
                << "no glyph for U+" << std::hex << static_cast<unsigned>(characters[i]);
        }
    }
}

}  // namespace
