#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "real_window.h"

extern char** environ;

// From process start to the first painted frame of the real window,
// offscreen. Run without arguments, it starts itself as a child process
// again and again: "process start" is the moment just before posix_spawn in
// the parent, so the figure includes exec, dynamic loading and everything up
// to the end of the event-loop pass that painted the first frame, which the
// child reports on its monotonic clock (CLOCK_MONOTONIC is one clock for
// every process). The child sets the game up as the program does.
//   kelvora_bench_startup [RUNS]
namespace {

constexpr const char* kChildFlag = "--child";

std::int64_t now() {
    return view::steadyNanoseconds();
}

// Notes when the first paint of the board has been drawn and flushed.
class FirstFrame : public QObject {
  public:
    explicit FirstFrame(QWidget& board) { board.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs once the whole pass, the board's widgets and the flush, is over.
            QTimer::singleShot(0, [this] {
                doneNs = now();
                QCoreApplication::exit(0);
            });
        }
        return false;
    }
    std::int64_t doneNs = -1;

  private:
    bool seen_ = false;
};

int child(int argc, char** argv, std::int64_t mainNs) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    bench::RealWindow real;
    FirstFrame first(real.frame().board());
    real.open();
    QApplication::exec();
    std::printf("%lld %lld\n", static_cast<long long>(mainNs),
                static_cast<long long>(first.doneNs));
    return first.doneNs < 0 ? 1 : 0;
}

struct Run {
    std::int64_t toMain, toFrame;
};

// Starts a child and reads back its times, relative to the spawn.
bool runChild(char* self, Run& run) {
    int out[2];
    if (pipe(out) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    char flag[] = "--child";
    char* args[] = {self, flag, nullptr};
    pid_t pid = 0;
    const std::int64_t spawnNs = now();
    const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    if (failed != 0 || waitpid(pid, &status, 0) != pid || status != 0) {
        return false;
    }
    long long mainNs = 0, frameNs = 0;
    if (std::sscanf(text.c_str(), "%lld %lld", &mainNs, &frameNs) != 2) {
        return false;
    }
    run = {mainNs - spawnNs, frameNs - spawnNs};
    return true;
}

double ms(std::int64_t ns) {
    return static_cast<double>(ns) / 1e6;
}

void report(const std::vector<Run>& runs) {
    const auto column = [&](auto field) {
        std::vector<std::int64_t> values;
        for (const Run& run : runs) {
            values.push_back(field(run));
        }
        std::sort(values.begin(), values.end());
        std::printf("%10.1f %10.1f %10.1f", ms(values.front()), ms(values[values.size() / 2]),
                    ms(values.back()));
    };
    std::printf("Start-up, offscreen, %zu runs (the first run: %.1f ms to the first frame)\n",
                runs.size(), ms(runs.front().toFrame));
    std::printf("%-36s %10s %10s %10s %10s\n", "ms from posix_spawn", "best", "median", "worst",
                "goal");
    std::printf("%-36s ", "to main()");
    column([](const Run& r) { return r.toMain; });
    std::printf("\n%-36s ", "to main(), then to the first frame");
    column([](const Run& r) { return r.toFrame - r.toMain; });
    std::printf("\n%-36s ", "to the first painted frame");
    column([](const Run& r) { return r.toFrame; });
    std::printf(" %10s\n", "<= 200");
}

}  // namespace

int main(int argc, char** argv) {
    const std::int64_t mainNs = now();
    if (argc > 1 && std::string(argv[1]) == kChildFlag) {
        return child(argc, argv, mainNs);
    }
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::vector<Run> runs;
    for (int i = 0; i < count; ++i) {
        Run run{};
        if (!runChild(argv[0], run)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        runs.push_back(run);
    }
    report(runs);
    return 0;
}
