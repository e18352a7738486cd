// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring/hits.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "board/conversions.h"
#include "scoring/score_board.h"

namespace scoring {
namespace {

enum class Mark { Hit, Miss };

// What a click on a piece of one kind does: the score label that counts it
// and by how much, the change of the net score, and the mark it leaves.
struct PieceKind {
    std::u16string_view tag;
    int counter;
    double counted;
    double net;
    Mark mark;
};

// In the order the Tag is compared: oxygen first, then carbon dioxide and
// the five-fold and ten-fold bonus.
constexpr std::array<PieceKind, 4> kPieceKinds{{
    {u"1", kTokuPenalties, 1, -1, Mark::Miss},
    {u"0", kTokuHits, 1, 1, Mark::Hit},
    {u"2", kTokuHits, 5, 5, Mark::Hit},
    {u"3", kTokuHits, 10, 10, Mark::Hit},
}};

const PieceKind* kindOf(const std::u16string& tag) {
    for (const PieceKind& kind : kPieceKinds) {
        if (tag == kind.tag) {
            return &kind;
        }
    }
    return nullptr;
}

// Piece j's hit mark Maru(j) and the two lines Batu(2j), Batu(2j+1) that
// cross as its miss mark.
struct Marks {
    board::Shape& hit;
    board::Line& missDown;
    board::Line& missUp;
};

// Only the click writes Text1, always with a piece's index; any other index
// names no marks and is left alone rather than read out of range.
std::optional<Marks> marksOf(board::Form& form, int piece) {
    if (piece < 0 || piece >= form.Maru.size() || 2 * piece + 1 >= form.Batu.size()) {
        return std::nullopt;
    }
    return Marks{form.Maru[piece], form.Batu[2 * piece], form.Batu[2 * piece + 1]};
}

void showMark(board::Form& form, int piece, Mark mark) {
    const std::optional<Marks> marks = marksOf(form, piece);
    if (!marks) {
        return;
    }
    if (mark == Mark::Hit) {
        marks->hit.setVisible(true);
    } else {
        marks->missDown.setVisible(true);
        marks->missUp.setVisible(true);
    }
}

}  // namespace

void gasClick(board::Form& form, int index) {
    form.Text1.setText(board::textOf(index));
    board::Label& piece = form.Gas[index];
    piece.setVisible(false);
    const PieceKind* kind = kindOf(piece.tag());
    if (kind == nullptr) {
        return;
    }
    // Each caption write recolours the Earth at once: first from the old net
    // score, then from the new one.
    addToScore(form.Toku[kind->counter], kind->counted);
    addToScore(form.Toku[kTokuNetScore], kind->net);
    showMark(form, index, kind->mark);
    // Already running after a click less than 200 ms ago, it keeps its count.
    form.T04.setEnabled(true);
}

void marksTimer(board::Form& form) {
    const int piece = board::roundTo16(board::numberOf(form.Text1.text()));
    if (const std::optional<Marks> marks = marksOf(form, piece)) {
        marks->hit.setVisible(false);
        marks->missDown.setVisible(false);
        marks->missUp.setVisible(false);
    }
    form.T04.setEnabled(false);
}

}  // namespace scoring
