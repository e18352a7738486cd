// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/conversions.h"
#include "ranking/ranking_entry.h"

namespace ranking {

std::u16string outsideTopTenText(std::int16_t score) {
    return u"得点は" + board::spacedTextOf(score) + u"点でした。";
}

std::u16string namePrompt(int rank) {
    return u"第" + board::spacedTextOf(rank) + u" 位です。" + u"\r\n" + u"名前を入力してください。";
}

std::u16string scoreColumn(std::int16_t score) {
    // Keeps the last six characters of the padded text: 5 becomes four blanks and " 5", kept
    // whole, while 12345 makes ten characters and loses the four blanks. Even -32768 fits, being
    // six characters itself.
    return board::rightPart(u"    " + board::spacedTextOf(score), 6);
}

std::u16string tableText(const RankingTable& table) {
    std::u16string text = u"＊＊＊ランキング＊＊＊\r\n";
    for (int i = 1; i <= kTopTen; ++i) {
        text += board::spacedTextOf(i) + u" 位    " + scoreColumn(table.RankScore[i]) + u"    " +
                table.RankName[i] + u"\r\n";
    }
    return text;
}

}  // namespace ranking
