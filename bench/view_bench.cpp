// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "board/form.h"
#include "board/layout.h"
#include "game/tips.h"
#include "qt/board_painter.h"
#include "qt/geometry.h"
#include "qt/text_metrics.h"
#include "scene/device_geometry.h"

namespace {

using board::layout::kTokuEndBanner;
using board::layout::kTokuHits;
using board::layout::kTokuNetScore;
using board::layout::kTokuPenalties;
using board::layout::kTokuTip;

// The longest tip of the end of a game: the most lines to wrap.
std::u16string longestTip() {
    std::u16string longest;
    for (int k = 0; k < game::kTipCount; ++k) {
        if (game::tip(k).size() > longest.size()) {
            longest = game::tip(k);
        }
    }
    return longest;
}

// Everything shows at once: the edge pieces out, both centre pieces lit,
// the bonus and its banner, every mark, the end banner and the tip.
void makeBusy(board::Form& form) {
    const double earthLeft = form.Earth.left();
    const double earthTop = form.Earth.top();
    const double earthRight = earthLeft + form.Earth.width();
    const double earthBottom = earthTop + form.Earth.height();
    form.Gas[0].setTop(earthTop - form.Gas[0].height());
    form.Gas[1].setLeft(earthLeft - form.Gas[1].width());
    form.Gas[2].setLeft(earthRight);
    form.Gas[3].setTop(earthBottom);
    for (int i = 4; i <= 6; ++i) {
        form.Gas[i].setVisible(true);
    }
    form.Gas[6].setLeft(earthRight - 600);
    form.Sam[4].setCaption(u"♭ じゅうばい");
    form.Sam[4].setVisible(true);
    for (int i = 0; i < form.Maru.size(); ++i) {
        form.Maru[i].setVisible(true);
    }
    for (int i = 0; i < form.Batu.size(); ++i) {
        form.Batu[i].setVisible(true);
    }
    form.Toku[kTokuHits].setCaption(u"42");
    form.Toku[kTokuPenalties].setCaption(u"3");
    form.Toku[kTokuNetScore].setCaption(u"39");
    form.Toku[kTokuEndBanner].setCaption(u"削減成功");
    form.Toku[kTokuEndBanner].setVisible(true);
    form.Toku[kTokuTip].setCaption(longestTip());
    form.Toku[kTokuTip].setVisible(true);
}

struct BusyBoard {
    board::Clock clock;
    qt::QtTextMetrics metrics;
    board::Form form{clock, metrics};
    qt::BoardPainter painter;
    BusyBoard() { makeBusy(form); }
};

QImage boardImage(qreal ratio) {
    QImage image(static_cast<int>(qt::kClientWidth * ratio),
                 static_cast<int>(qt::kClientHeight * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The whole board painted into an image at each iteration.
void paintWholeBoard(benchmark::State& state, BusyBoard& board, qreal ratio) {
    QImage image = boardImage(ratio);
    const QRegion all(0, 0, qt::kClientWidth, qt::kClientHeight);
    for (auto _ : state) {
        QPainter painter(&image);
        board.painter.paint(painter, &board.form, all);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The whole board, as after a rebuild or an uncovering: the sky and the
// laid-out captions are cached from the first paint on.
void BM_FullPaint(benchmark::State& state) {
    BusyBoard board;
    paintWholeBoard(state, board, static_cast<qreal>(state.range(0)));
}
BENCHMARK(BM_FullPaint)->Arg(1)->Arg(2)->ArgName("ratio")->Unit(benchmark::kMicrosecond);

// The bonus piece drifts away without bound; far off the board it costs nothing.
void BM_FullPaintBonusFarAway(benchmark::State& state) {
    BusyBoard board;
    board.form.Gas[6].setLeft(1e12);
    paintWholeBoard(state, board, 1);
}
BENCHMARK(BM_FullPaintBonusFarAway)->Unit(benchmark::kMicrosecond);

// One 30 ms step of an edge piece: the area it left and the one it took.
void BM_MovingPiecePaint(benchmark::State& state) {
    const qreal ratio = static_cast<qreal>(state.range(0));
    BusyBoard board;
    QImage image = boardImage(ratio);
    board::Label& piece = board.form.Gas[1];
    double step = -45;
    for (auto _ : state) {
        const board::RectF before = piece.rect();
        piece.setLeft(piece.left() + step);
        step = -step;
        const scene::DeviceGeometry geometry;
        const scene::DeviceRect moved =
            geometry.pixelArea(before.united(piece.rect()), geometry.clientRect(), 2.0).value();
        const QRect area(moved.left, moved.top, moved.width, moved.height);
        QPainter painter(&image);
        painter.setClipRect(area);
        board.painter.paint(painter, &board.form, QRegion(area));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MovingPiecePaint)->Arg(1)->Arg(2)->ArgName("ratio")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // A tool of ours, not the game: it paints without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
