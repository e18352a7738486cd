#include "monkey_saves.h"

#include <QByteArray>
#include <map>

#include "monkey_inputs.h"
#include "ranking/code_page_932.h"
#include "ranking/ranking_record.h"

namespace monkey {
namespace {

// The JIS forms input methods type, and the code page's forms they read back as.
const std::map<char32_t, char16_t> kCodePageForms{
    {U'〜', u'～'}, {U'‖', u'∥'},  {U'−', u'－'}, {U'¢', u'￠'},
    {U'£', u'￡'},  {U'¬', u'￢'}, {U'—', u'―'},
};

// Never read from a file: the writer turns every control character into a space.
QString notRead() {
    return QStringLiteral("\x01(not read)");
}

Finding differs(const char* where, int slot, std::int16_t score, const QString& name,
                const TopTen& expected) {
    const auto i = static_cast<std::size_t>(slot - 1);
    if (score == expected.scores[i] && name == expected.names[i]) {
        return std::nullopt;
    }
    return std::string(where) + " slot " + std::to_string(slot) + " holds " +
           std::to_string(score) + " " + quoted(name) + ", saved was " +
           std::to_string(expected.scores[i]) + " " + quoted(expected.names[i]);
}

}  // namespace

TopTen SavedRanking::expectedFrom(const ranking::RankingTable& table) {
    TopTen top;
    for (int slot = 1; slot <= ranking::kFileSlots; ++slot) {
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
    for (int slot = 1; slot <= ranking::kFileSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        if (Finding f =
                differs("RankingData.dat", slot, read.RankScore[i], read.RankName[i], expected)) {
            return f;
        }
    }
    return std::nullopt;
}

Finding SavedRanking::tableHolds(const ranking::RankingTable& table, const TopTen& expected) {
    for (int slot = 1; slot <= ranking::kFileSlots; ++slot) {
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
QString SavedRanking::readBack(const QString& name) {
    QString back;
    for (qsizetype i = 0; i < name.size();) {
        const bool pair =
            name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        const QStringView character = QStringView(name).mid(i, pair ? 2 : 1);
        back += characterBack(character);
        i += character.size();
    }
    return back;
}

QString SavedRanking::characterBack(QStringView character) {
    const char32_t key = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                               : character[0].unicode();
    if (const auto known = characterBack_.find(key); known != characterBack_.end()) {
        return known->second;
    }
    QString back;
    if (key < 0x20 || key == 0x7F) {
        back = QStringLiteral(" ");
    } else if (const auto form = kCodePageForms.find(key); form != kCodePageForms.end()) {
        back = QString(QChar(form->second));
    } else {
        const std::optional<QByteArray> bytes = ranking::toCodePage932(character);
        const std::optional<QString> text = bytes ? ranking::fromCodePage932(*bytes) : std::nullopt;
        back = text && *text == character ? character.toString() : QStringLiteral("?");
    }
    characterBack_.emplace(key, back);
    return back;
}

}  // namespace monkey
