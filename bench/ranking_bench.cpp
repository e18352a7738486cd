#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "ranking/ranking.h"
#include "ranking/ranking_file.h"

namespace {

// Counts failure messages; a benchmark of failing saves would measure nothing.
class CountingDialogs : public board::Dialogs {
  public:
    int message(const QString&, board::MessageButtons, const QString&) override {
        ++messages;
        return board::AnswerOk;
    }
    QString input(const QString&, const QString&) override { return {}; }
    int messages = 0;
};

// Ten entries with names as long as players type them, Japanese and not.
ranking::RankingTable fullTable() {
    const char16_t* const names[] = {u"たろう", u"はなこ", u"じろう",     u"さくら", u"Kelvora",
                                     u"やまだ", u"すずき", u"二酸化炭素", u"ｱｲｳｴｵ",  u"a,\"b\""};
    ranking::RankingTable table;
    for (int slot = 1; slot <= 10; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(60 - 7 * slot);
        table.RankName[slot] = QString::fromUtf16(names[slot - 1]);
    }
    return table;
}

void BM_SaveRankingFullTable(benchmark::State& state) {
    QTemporaryDir folder;
    ranking::FolderRankingFiles files(folder.path());
    CountingDialogs dialogs;
    const ranking::RankingTable table = fullTable();
    for (auto _ : state) {
        ranking::SaveRanking(table, files, dialogs, QStringLiteral(u"二酸化炭素"));
    }
    if (dialogs.messages != 0) {
        state.SkipWithError("a save failed");
    }
}
BENCHMARK(BM_SaveRankingFullTable)->Unit(benchmark::kMicrosecond);

void BM_LoadRankingFullTable(benchmark::State& state) {
    QTemporaryDir folder;
    ranking::FolderRankingFiles files(folder.path());
    CountingDialogs dialogs;
    const ranking::RankingTable saved = fullTable();
    ranking::SaveRanking(saved, files, dialogs, QStringLiteral(u"二酸化炭素"));
    ranking::RankingTable table;
    for (auto _ : state) {
        ranking::LoadRanking(table, files);
        benchmark::DoNotOptimize(table);
    }
    if (dialogs.messages != 0 || table.RankName[10] != saved.RankName[10]) {
        state.SkipWithError("the table did not load");
    }
}
BENCHMARK(BM_LoadRankingFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace
