// SPDX-License-Identifier: GPL-3.0-or-later
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "real_player.h"
#include "real_window.h"

// The real game in the real window, offscreen, on real time: a whole game
// played to its end, then the end's first dialog left open for ten minutes
// (or the minutes given) while the board goes on behind it. Resident memory
// and the heap in use are sampled when the dialog opens and every minute
// after; the dialogs are then answered and the program ends. A tool of ours,
// not the game, and not a test: it really takes its minutes.
//   kelvora_long_run_window [MINUTES]
namespace {

constexpr int kMinuteMs = 60'000;

struct Sample {
    int minute;
    double residentMb;
    double heapMb;
    std::uint64_t ticks;
};

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
        }
    }
    return -1;
}

double heapInUseMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", KELVORA_BENCH_PLATFORM);
    QApplication application(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    bench::RealWindow real;
    bench::PlayerScript script;
    script.holds.first = minutes * kMinuteMs;
    script.onlyCarbon = true;  // the first dialog is the name prompt
    bench::RealPlayer player(real, script);
    real.clock.onTick = [&](const board::Timer& timer, board::Clock::Ms) {
        if (&timer == &real.form().Ed) {
            player.endBegan();
        }
    };
    std::vector<Sample> samples;
    QTimer sampler;
    const auto sample = [&] {
        samples.push_back({static_cast<int>(samples.size()), residentMegabytes(),
                           heapInUseMegabytes(), real.clock.ticksFired()});
        const Sample& s = samples.back();
        std::printf("minute %2d: resident %.2f MB, heap in use %.2f MB, %llu timer events\n",
                    s.minute, s.residentMb, s.heapMb, static_cast<unsigned long long>(s.ticks));
        std::fflush(stdout);
        if (samples.size() > static_cast<std::size_t>(minutes)) {
            sampler.stop();
        }
    };
    QObject::connect(&sampler, &QTimer::timeout, sample);
    player.onDialog = [&](int dialog) {
        if (dialog == 0) {
            sample();
            sampler.start(kMinuteMs);
        }
    };
    real.frame().onEnded = [] { QCoreApplication::exit(0); };
    real.open();
    QTimer::singleShot(1000, [&] { player.start(); });
    QApplication::exec();
    if (samples.size() < static_cast<std::size_t>(minutes) + 1) {
        std::fprintf(stderr, "the dialog was not held for %d minutes\n", minutes);
        return 1;
    }
    const Sample& before = samples.front();
    const Sample& after = samples.back();
    std::printf("With the end's first dialog open for %d minutes of real time:\n", minutes);
    std::printf("  resident memory %.2f MB -> %.2f MB: growth %+.3f MB (goal at most 1 MB)\n",
                before.residentMb, after.residentMb, after.residentMb - before.residentMb);
    std::printf("  heap in use     %.2f MB -> %.2f MB: growth %+.3f MB\n", before.heapMb,
                after.heapMb, after.heapMb - before.heapMb);
    std::printf("  %llu timer events handled behind the dialog, %d clicks in the game,\n",
                static_cast<unsigned long long>(after.ticks - before.ticks), player.clicks());
    // Three dialogs (name, table, question) for a score in the top ten, else two.
    std::printf("  a final score of %d, %d dialogs at the end; the program ended normally\n",
                real.window.settings.FinalScore, player.dialogsSeen());
    return 0;
}
