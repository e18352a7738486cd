#include "board/conversions.h"
#include "ranking/ranking_entry.h"

namespace ranking {

QString outsideTopTenText(std::int16_t score) {
    return QStringLiteral(u"得点は") + board::spacedTextOf(score) + QStringLiteral(u"点でした。");
}

QString namePrompt(int rank) {
    return QStringLiteral(u"第") + board::spacedTextOf(rank) + QStringLiteral(u" 位です。") +
           QStringLiteral("\r\n") + QStringLiteral(u"名前を入力してください。");
}

QString scoreColumn(std::int16_t score) {
    return board::rightPart(QStringLiteral("    ") + board::spacedTextOf(score), 6);
}

QString tableText(const RankingTable& table) {
    QString text = QStringLiteral(u"＊＊＊ランキング＊＊＊") + QStringLiteral("\r\n");
    for (int i = 1; i <= kTopTen; ++i) {
        text += board::spacedTextOf(i) + QStringLiteral(u" 位    ") +
                scoreColumn(table.RankScore[i]) + QStringLiteral("    ") + table.RankName[i] +
                QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace ranking
