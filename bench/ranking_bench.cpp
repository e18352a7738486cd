// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "qt/code_page_932.h"
#include "qt/event_wait.h"
#include "qt/linux_files.h"
#include "ranking/ranking.h"
#include "ranking/ranking_file.h"

namespace {

// Counts failure messages; a benchmark of failing saves would measure nothing.
class CountingDialogs : public board::Dialogs {
  public:
    // Answering OK at once keeps a failed save from waiting on anyone, and the count tells the
    // benchmark about it afterwards.
    int message(const std::u16string&, board::MessageButtons, const std::u16string&) override {
        ++messages;
        return board::AnswerOk;
    }
    std::u16string input(const std::u16string&, const std::u16string&) override { return {}; }
    int messages = 0;
};

// Ten entries with names as long as players type them, Japanese and not.
ranking::RankingTable fullTable() {
    const char16_t* const names[] = {u"たろう", u"はなこ", u"じろう",     u"さくら", u"Kelvora",
                                     u"やまだ", u"すずき", u"二酸化炭素", u"ｱｲｳｴｵ",  u"a,\"b\""};
    ranking::RankingTable table;
    for (int slot = 1; slot <= ranking::kTopTen; ++slot) {
        table.RankScore[slot] = static_cast<std::int16_t>(60 - 7 * slot);
        table.RankName[slot] = names[slot - 1];
    }
    return table;
}

// The Linux storage and code page in a folder of their own, and a full
// table to save there.
struct RealFiles {
    QTemporaryDir folder;
    qt::LinuxFiles desktop{QFile::encodeName(folder.path()).toStdString()};
    qt::QtWaiting waiting;
    ranking::DesktopRanking storage{desktop, waiting};
    qt::QtCodePage932 codePage;
    ranking::RankingFiles files{storage, codePage};
    CountingDialogs dialogs;
    const ranking::RankingTable full = fullTable();

    void save(const ranking::RankingTable& table) {
        ranking::SaveRanking(table, files, dialogs, u"二酸化炭素");
    }
};

void BM_SaveRankingFullTable(benchmark::State& state) {
    RealFiles real;
    for (auto _ : state) {
        real.save(real.full);
    }
    if (real.dialogs.messages != 0) {
        state.SkipWithError("a save failed");
    }
}
BENCHMARK(BM_SaveRankingFullTable)->Unit(benchmark::kMicrosecond);

void BM_LoadRankingFullTable(benchmark::State& state) {
    RealFiles real;
    real.save(real.full);
    ranking::RankingTable table;
    for (auto _ : state) {
        ranking::LoadRanking(table, real.files);
        benchmark::DoNotOptimize(table);
    }
    if (real.dialogs.messages != 0 || !(table == real.full)) {
        state.SkipWithError("the table did not load");
    }
}
BENCHMARK(BM_LoadRankingFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace
