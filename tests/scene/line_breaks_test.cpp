// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "scene/line_breaks.h"
#include "support/text.h"

namespace {

using testing_support::utf8;

// The text with "|" wherever a line may start, "/" where one must.
std::u16string marked(std::u16string_view text) {
    // Entry i tells whether a line may start before text[i]. The result has one entry more than
    // the text, for the position after its end, and the loop leaves that one out, so no mark
    // trails the output.
    const std::vector<scene::BreakKind> breaks = scene::lineBreaks(text);
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (breaks[i] == scene::BreakKind::Allowed) {
            out += u'|';
        } else if (breaks[i] == scene::BreakKind::Mandatory) {
            out += u'/';
        }
        out += text[i];
    }
    return out;
}

// Takes the marks out again, so that each expected string below supplies both the input and the
// answer. A sample therefore can't hold "|" or "/" as characters of its own: they would be dropped
// before the text is broken.
std::u16string unmarked(std::u16string_view text) {
    std::u16string out;
    for (const char16_t c : text) {
        if (c != u'|' && c != u'/') {
            out += c;
        }
    }
    return out;
}

TEST(LineBreaks, JapaneseBreaksBetweenAnyTwoCharactersButNotBeforeItsClosingMarks) {
    // Each as Qt's line breaking marks it.
    const std::u16string_view cases[] = {
        u"急|加|速|急|発|進|を|続|け|た|ら、|通|常|に|く|ら|べ|２|０％|燃|料|損|失|で|す。",
        u"冷|房|の|温|度|設|定|を|い|つ|も|よ|り|１℃|高|く|し|て|み|ま|しょ|う。",
        u"ア|イ|ド|リ|ン|グ|ス|トッ|プ|は|２|０|秒|以|上|で|あ|れ|ば|効|果|が|あ|り|ま|す。|２|分",
        u"エ|ネ|ル|ギー|を|使|い|ま|す。|節|約",
        u"「あ」|（い）ー々ゝ　|全|角",
    };
    for (const std::u16string_view expected : cases) {
        EXPECT_EQ(utf8(marked(unmarked(expected))), utf8(expected));
    }
}

TEST(LineBreaks, LatinBreaksAfterSpacesAndNeverInsideAWordOrNumber) {
    const std::u16string_view cases[] = {
        u"Hello |world, |it's |(fine) |12.5% |ok! |yes? |$5",
        u"♭ |じゅ|う|ば|い",
        u"♯ |ポ|イ|ン|ト",
        u"10Co2",
        u"O |2",
        u"Co2|削|減",
        u"得　|点",
        u"well-|known |3-4",
    };
    for (const std::u16string_view expected : cases) {
        EXPECT_EQ(utf8(marked(unmarked(expected))), utf8(expected));
    }
}

TEST(LineBreaks, ALineFeedStartsALineAndALineMayStartAfterLeadingSpaces) {
    // The mark falls after the line feed, before the O: the feed stays on the line it ends.
    EXPECT_EQ(utf8(marked(u"Co2\nO 2")), "Co2\n/O |2");
    EXPECT_EQ(utf8(marked(u"  Co2")), "  |Co2");
    EXPECT_EQ(utf8(marked(u"\n\nあ")), "\n/\n/あ");
    EXPECT_EQ(scene::lineBreaks(u"").size(), 1u);
}

TEST(LineBreaks, TheHalvesOfACharacterBeyondTheFirstPlaneStayTogether) {
    // Two ideographs of the second plane: a break between them, none inside.
    const std::u16string text = u"\U00020B9F\U00020B9F";
    const std::vector<scene::BreakKind> breaks = scene::lineBreaks(text);
    // Four UTF-16 units and the end make five entries. Entries 1 and 3 fall inside a pair, 2
    // between the pairs. The size is asserted first because the lines below index into the vector.
    ASSERT_EQ(breaks.size(), 5u);
    EXPECT_EQ(breaks[1], scene::BreakKind::None);
    EXPECT_EQ(breaks[2], scene::BreakKind::Allowed);
    EXPECT_EQ(breaks[3], scene::BreakKind::None);
}

}  // namespace
