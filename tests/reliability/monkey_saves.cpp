// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey_saves.h"

#include <map>

#include "monkey_inputs.h"
#include "ranking/ranking_record.h"
#include "ranking/windows_cp932.h"

namespace reliability_test {
namespace {

// The JIS forms input methods type, and the code page's forms they read back as.
const std::map<char32_t, char16_t> kCodePageForms{
    {U'〜', u'～'}, {U'‖', u'∥'},  {U'−', u'－'}, {U'¢', u'￠'},
    {U'£', u'￡'},  {U'¬', u'￢'}, {U'—', u'―'},
};

// Never read from a file: the writer turns every control character into a space.
std::u16string notRead() {
    return u"\x01(not read)";
}

Finding differs(const char* where, int slot, std::int16_t score, const std::u16string& name,
                const TopTen& expected) {
    const auto i = static_cast<std::size_t>(slot - 1);
    if (score == expected.scores[i] && name == expected.names[i]) {
        return std::nullopt;
    }
    return std::string(where) + " slot " + std::to_string(slot) + " holds " +
           std::to_string(score) + " " + inQuotes(name) + ", saved was " +
           std::to_string(expected.scores[i]) + " " + inQuotes(expected.names[i]);
}

}  // namespace

TopTen SavedRanking::expectedFrom(const ranking::RankingTable& table) {
    TopTen top;
    for (int slot = 1; slot <= ranking::kTopTen; ++slot) {
        const auto i = static_cast<std::size_t>(slot - 1);
        top.scores[i] = table.RankScore[slot];
        top.names[i] = readBack(table.RankName[slot]);
    }
    return top;
}

Finding SavedRanking::fileHolds(ranking::RankingFiles& files, const TopTen& expected) {
    ranking::RankingTable read;
    read.RankName.fill(notRead());
    ranking::LoadRanking(read, files);
    for (int slot = 1; slot <= ranking::kTopTen; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        if (Finding f =
                differs("RankingData.dat", slot, read.RankScore[i], read.RankName[i], expected)) {
            return f;
        }
    }
    return std::nullopt;
}

Finding SavedRanking::tableHolds(const ranking::RankingTable& table, const TopTen& expected) {
    for (int slot = 1; slot <= ranking::kTopTen; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        if (Finding f = differs("the loaded table's", slot, table.RankScore[i], table.RankName[i],
                                expected)) {
            return f;
        }
    }
    return std::nullopt;
}

// The writer's rules, applied to one character at a time: a control
// character comes back as a space, one of the seven JIS forms as the code
// page's own form, one that code page 932 cannot hold as "?", and every
// other one as itself, double quotes and commas included.
std::u16string SavedRanking::readBack(const std::u16string& name) {
    std::u16string back;
    for (std::size_t i = 0; i < name.size();) {
        const bool pair = name[i] >= 0xD800 && name[i] <= 0xDBFF && i + 1 < name.size() &&
                          name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF;
        const std::u16string_view character = std::u16string_view(name).substr(i, pair ? 2 : 1);
        back += characterBack(character);
        i += character.size();
    }
    return back;
}

std::u16string SavedRanking::characterBack(std::u16string_view character) {
    const char32_t key = character.size() == 2
                             ? 0x10000 + ((char32_t{character[0]} - 0xD800) << 10) +
                                   (char32_t{character[1]} - 0xDC00)
                             : char32_t{character[0]};
    if (const auto known = characterBack_.find(key); known != characterBack_.end()) {
        return known->second;
    }
    char16_t single = u'?';
    if (key < 0x20 || key == 0x7F) {
        single = u' ';
    } else if (const auto form = kCodePageForms.find(key); form != kCodePageForms.end()) {
        single = form->second;
    } else if (ranking::windowsDecode(ranking::windowsEncode(character, codePage_), codePage_) ==
               character) {
        return characterBack_.emplace(key, std::u16string(character)).first->second;
    }
    return characterBack_.emplace(key, std::u16string(1, single)).first->second;
}

}  // namespace reliability_test
