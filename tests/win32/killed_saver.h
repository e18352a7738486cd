// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "ranking/ranking.h"

// What the saver saves, over and over, until it is killed: two tables that
// differ in every slot, so that any mixture of them shows.
namespace killed_saver {

inline ranking::RankingTable tableOf(std::int16_t base, const std::u16string& name) {
    ranking::RankingTable table;
    for (int slot = 1; slot <= 10; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(base - slot);
        table.RankName[slot] = name + static_cast<char16_t>(u'0' + slot) + u"、\"" + name + u"\"";
    }
    return table;
}

// The steps of a save where the saver can be told to stop and wait to be
// killed, so that a kill surely lands in the middle of a save.
enum class Step {
    Created = 1,      // the new file made, nothing in it yet
    HalfWritten = 2,  // half its bytes written
    AllWritten = 3,   // all written, not yet flushed nor in the old one's place
};

inline ranking::RankingTable older() {
    return tableOf(30000, u"たろう");
}
inline ranking::RankingTable newer() {
    return tableOf(-100, u"はなこ");
}

}  // namespace killed_saver
