// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/table_code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace testing_support {
namespace {

// A run of characters whose codes follow each other.
struct Run {
    // Both ends belong to the run, so it holds last - first + 1 characters.
    char16_t first, last;
    std::uint16_t firstCode;
    std::uint16_t skippedCode;  // a code inside the run that holds nothing, or 0
};

// Neither the character ranges nor the code ranges overlap, so the order of the runs does not
// affect a lookup. Katakana has 86 characters spread over 87 codes, 0x8340 to 0x8396, because
// 0x837F is left out.
constexpr std::array<Run, 6> kRuns{{
    {u'\uFF61', u'\uFF9F', 0xA1, 0},         // half-width katakana, single bytes
    {u'\u3041', u'\u3093', 0x829F, 0},       // hiragana
    {u'\u30A1', u'\u30F6', 0x8340, 0x837F},  // katakana
    {u'\uFF10', u'\uFF19', 0x824F, 0},       // full-width digits
    {u'\uFF21', u'\uFF3A', 0x8260, 0},       // full-width capitals
    {u'\uFF41', u'\uFF5A', 0x8281, 0},       // full-width small letters
}};

// Every other character the tests write or read, with its code.
constexpr std::pair<char16_t, std::uint16_t> kSingles[] = {
    {u'Ω', 0x83B6},  {u'―', 0x815C},  {u'℃', 0x818E},  {u'Ⅰ', 0x8754},  {u'∑', 0x8794},
    {u'√', 0x81E3},  {u'∞', 0x8187},  {u'∥', 0x8161},  {u'①', 0x8740},  {u'②', 0x8741},
    {u'♭', 0x81F3},  {u'♯', 0x81F2},  {u'　', 0x8140}, {u'、', 0x8141}, {u'。', 0x8142},
    {u'・', 0x8145}, {u'ー', 0x815B}, {u'一', 0x88EA}, {u'上', 0x8FE3}, {u'二', 0x93F1},
    {u'以', 0x88C8}, {u'位', 0x88CA}, {u'体', 0x91CC}, {u'余', 0x975D}, {u'使', 0x8E67},
    {u'保', 0x95DB}, {u'入', 0x93FC}, {u'冷', 0x97E2}, {u'分', 0x95AA}, {u'切', 0x90D8},
    {u'削', 0x8DED}, {u'前', 0x914F}, {u'創', 0x916E}, {u'力', 0x97CD}, {u'功', 0x8CF7},
    {u'加', 0x89C1}, {u'効', 0x8CF8}, {u'化', 0x89BB}, {u'十', 0x8F5C}, {u'取', 0x8EE6},
    {u'名', 0x96BC}, {u'品', 0x9569}, {u'失', 0x8EB8}, {u'子', 0x8E71}, {u'存', 0x91B6},
    {u'定', 0x92E8}, {u'家', 0x89C6}, {u'寒', 0x8AA6}, {u'寝', 0x9051}, {u'屋', 0x89AE},
    {u'山', 0x8E52}, {u'川', 0x90EC}, {u'常', 0x8FED}, {u'度', 0x9378}, {u'庭', 0x92EB},
    {u'強', 0x8BAD}, {u'徒', 0x936B}, {u'得', 0x93BE}, {u'急', 0x8B7D}, {u'成', 0x90AC},
    {u'房', 0x965B}, {u'持', 0x8E9D}, {u'捨', 0x8ECC}, {u'損', 0x91B9}, {u'敗', 0x9473},
    {u'料', 0x97BF}, {u'新', 0x9056}, {u'方', 0x95FB}, {u'暖', 0x9267}, {u'服', 0x959E},
    {u'枚', 0x9687}, {u'果', 0x89CA}, {u'橋', 0x8BB4}, {u'歩', 0x95E0}, {u'気', 0x8B43},
    {u'水', 0x9085}, {u'法', 0x9640}, {u'減', 0x8CB8}, {u'温', 0x89B7}, {u'炊', 0x9086},
    {u'炭', 0x9259}, {u'点', 0x935F}, {u'燃', 0x9452}, {u'物', 0x95A8}, {u'用', 0x9770},
    {u'田', 0x9363}, {u'発', 0x94AD}, {u'着', 0x9285}, {u'秒', 0x9562}, {u'第', 0x91E6},
    {u'節', 0x90DF}, {u'約', 0x96F1}, {u'素', 0x9166}, {u'続', 0x91B1}, {u'考', 0x8D6C},
    {u'自', 0x8EA9}, {u'花', 0x89D4}, {u'英', 0x8970}, {u'袋', 0x91DC}, {u'角', 0x8A70},
    {u'設', 0x90DD}, {u'買', 0x9483}, {u'車', 0x8ED4}, {u'転', 0x935D}, {u'近', 0x8BDF},
    {u'通', 0x92CA}, {u'速', 0x91AC}, {u'進', 0x9069}, {u'道', 0x93B9}, {u'部', 0x9594},
    {u'酸', 0x8E5F}, {u'野', 0x96EC}, {u'間', 0x8AD4}, {u'電', 0x9364}, {u'食', 0x9048},
    {u'飯', 0x94D1}, {u'高', 0x8D82}, {u'髙', 0xFBFC}, {u'黑', 0xFC4B}, {u'！', 0x8149},
    {u'％', 0x8193}, {u'＊', 0x8196}, {u'＋', 0x817B}, {u'－', 0x817C}, {u'．', 0x8144},
    {u'＝', 0x8181}, {u'？', 0x8148}, {u'＼', 0x815F}, {u'～', 0x8160}, {u'￠', 0x8191},
    {u'￡', 0x8192}, {u'￢', 0x81CA},
};

// Tries the runs by arithmetic, then the single characters one by one. The character stays 32 bits
// wide in the comparisons, so one above U+FFFF matches nothing instead of being cut down to a
// wrong match. ASCII is in neither table and gives nothing as well.
std::optional<std::uint16_t> codeOf(char32_t c) {
    for (const Run& run : kRuns) {
        if (c >= run.first && c <= run.last) {
            const auto code = static_cast<std::uint16_t>(run.firstCode + (c - run.first));
            // The sum above ignores the gap, so the character that would land on the skipped code
            // must move too, hence >= and not >. U+30DF gets 0x837E as it is, while U+30E0 comes
            // to 0x837F and becomes 0x8380.
            return run.skippedCode != 0 && code >= run.skippedCode
                       ? static_cast<std::uint16_t>(code + 1)
                       : code;
        }
    }
    for (const auto& [character, code] : kSingles) {
        if (character == c) {
            return code;
        }
    }
    return std::nullopt;
}

// The inverse of codeOf over the same two tables; a change to how the gap is counted must be made
// in both.
std::optional<char16_t> characterOf(std::uint16_t code) {
    for (const Run& run : kRuns) {
        // A gap pushes the run's end one code further: katakana ends at 0x8340 + 0x55 + 1 =
        // 0x8396. Without the extra one, U+30F6 could be encoded but not decoded.
        const std::uint16_t lastCode = static_cast<std::uint16_t>(
            run.firstCode + (run.last - run.first) + (run.skippedCode ? 1 : 0));
        if (code >= run.firstCode && code <= lastCode && code != run.skippedCode) {
            // Codes past the gap give back the one that codeOf added: 0x8380 is 0x40 from the
            // start, less 1 is 0x3F, which leads to U+30E0. The skipped code itself was already
            // turned away by the condition above.
            const int offset =
                code - run.firstCode - (run.skippedCode != 0 && code > run.skippedCode ? 1 : 0);
            return static_cast<char16_t>(run.first + offset);
        }
    }
    // In this loop c is the code being compared and character is the result.
    for (const auto& [character, c] : kSingles) {
        if (c == code) {
            return character;
        }
    }
    return std::nullopt;
}

}  // namespace

// Counts the call before looking at the unit, so units that give nothing are counted too. A unit
// must be one or two bytes long; an empty or longer one gives nothing.
std::optional<char16_t> TableCodePage932::decode(std::string_view unit) const {
    ++decodes;
    if (unit.size() == 1) {
        // Goes through unsigned char because a signed char would extend 0xB1 to 0xFFB1, which is
        // in no run.
        return characterOf(static_cast<unsigned char>(unit[0]));
    }
    if (unit.size() == 2) {
        // The first byte is the high one: 0x82 0xA0 makes 0x82A0, which is U+3042.
        return characterOf(static_cast<std::uint16_t>(static_cast<unsigned char>(unit[0]) << 8 |
                                                      static_cast<unsigned char>(unit[1])));
    }
    return std::nullopt;
}

std::optional<std::string> TableCodePage932::encode(char32_t character) const {
    ++encodes;
    const std::optional<std::uint16_t> code = codeOf(character);
    if (!code) {
        return std::nullopt;
    }
    // Of the codes in the tables, only half-width katakana, 0xA1 to 0xDF, lie below 0x100. They
    // must go out as one byte, since decode tells the two forms apart by length.
    if (*code < 0x100) {
        return std::string(1, static_cast<char>(*code));
    }
    return std::string{static_cast<char>(*code >> 8), static_cast<char>(*code & 0xFF)};
}

}  // namespace testing_support
