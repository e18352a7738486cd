// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTextBoundaryFinder>
#include <QTextLayout>

#include "board/form.h"
#include "board/layout.h"
#include "game/tips.h"
#include "qt/board_values.h"
#include "qt/caption_layout.h"
#include "qt/fonts.h"
#include "qt/text_line.h"
#include "qt/text_metrics.h"
#include "scene/caption_lines.h"
#include "scene/line_breaks.h"
#include "support/text.h"

// The scene breaks captions by rules of its own, so that every front end
// breaks them alike. On Linux they must come out as Qt's text layout broke
// them before: the same lines at the same heights, for every caption the
// game can show.
namespace {

using testing_support::utf8;

struct Board {
    board::Clock clock;
    qt::QtTextMetrics metrics;
    board::Form form{clock, metrics};
};

// Every caption the game shows in a label that breaks its caption: the tips,
// the chants, the score board and the fixed captions.
std::vector<std::pair<board::Label*, std::u16string>> everyWrappedCaption(board::Form& form) {
    std::vector<std::pair<board::Label*, std::u16string>> captions;
    for (int k = 0; k < game::kTipCount; ++k) {
        captions.emplace_back(&form.Toku[board::layout::kTokuTip], std::u16string(game::tip(k)));
    }
    for (int i = 5; i <= 12; ++i) {
        captions.emplace_back(&form.Sam[4], form.Sam[i].caption());
    }
    for (int i = 0; i < form.Toku.size(); ++i) {
        if (!form.Toku[i].caption().empty()) {  // an empty caption draws nothing
            captions.emplace_back(&form.Toku[i], form.Toku[i].caption());
        }
    }
    captions.emplace_back(&form.Toku[board::layout::kTokuEndBanner], u"削減成功");
    for (int i = 0; i <= 3; ++i) {
        captions.emplace_back(&form.Sam[i], form.Sam[i].caption());
    }
    for (const char16_t* score : {u"0", u"42", u"-15", u"1234", u"-9999"}) {
        captions.emplace_back(&form.Toku[board::layout::kTokuNetScore], score);
    }
    return captions;
}

// The lines Qt's own layout makes of a caption, with their tops.
std::vector<std::pair<std::string, double>> qtLines(const board::Label& label,
                                                    const std::u16string& caption) {
    QFont face = qt::qtFont(label.style().font);
    face.setBold(face.bold() && !qt::needsSyntheticBold(face));
    const QString text = qt::qtText(caption);
    QTextLayout layout(text, face);
    // A label that sizes itself keeps its caption on one line.
    const bool oneLine = label.style().autoSize;
    QTextOption option(label.style().centred && !oneLine ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(oneLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<std::string, double>> lines;
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(oneLine ? 1e6 : label.width() / 15.0);
        line.setPosition(QPointF(0, y));
        lines.emplace_back(text.mid(line.textStart(), line.textLength()).trimmed().toStdString(),
                           y);
        y += line.height();
    }
    layout.endLayout();
    return lines;
}

TEST(CaptionLinesOnQt, TheSceneBreaksWhereQtBreaksEveryCaptionOfTheGame) {
    Board board;
    for (const auto& [label, caption] : everyWrappedCaption(board.form)) {
        const std::vector<scene::BreakKind> breaks = scene::lineBreaks(caption);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, qt::qtText(caption));
        for (std::size_t i = 1; i < caption.size(); ++i) {
            finder.setPosition(static_cast<qsizetype>(i));
            EXPECT_EQ(breaks[i] != scene::BreakKind::None, finder.isAtBoundary())
                << utf8(caption) << " at " << i;
        }
    }
}

TEST(CaptionLinesOnQt, EveryCaptionOfTheGameHasTheLinesQtsLayoutGaveIt) {
    Board board;
    const qt::QtTextMetrics measure;
    for (const auto& [label, caption] : everyWrappedCaption(board.form)) {
        const scene::CaptionLines laid =
            scene::layCaption(caption, label->style(), label->width(), measure);
        const std::vector<std::pair<std::string, double>> expected = qtLines(*label, caption);
        ASSERT_EQ(laid.lines.size(), expected.size()) << utf8(caption);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(utf8(laid.lines[i].text), expected[i].first) << utf8(caption);
            EXPECT_EQ(laid.lines[i].box.top / 15.0, expected[i].second) << utf8(caption);
        }
    }
}

}  // namespace
