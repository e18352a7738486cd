// SPDX-License-Identifier: GPL-3.0-or-later
#include "scoring_steps.h"

#include <iomanip>

namespace scoring_test {

// Puts pieces and marks into a known state, and reads the score row, the visible marks and the
// Earth's recolourings back as values that compare and print. An EarthWatch must be built before
// the clicks it is to observe, because it wraps the change handlers already on the Toku labels.
void printText(const std::u16string& text, std::ostream* os) {
    *os << '"' << testing_support::utf8(text) << '"';
}

void putOut(Harness& h, int piece, const std::u16string& tag) {
    board::Label& gas = h.form().Gas[piece];
    gas.setEnabled(true);
    gas.setVisible(true);
    gas.setTag(tag);
}

ScoreBoard scoreBoard(board::Form& form) {
    return {form.Toku[board::layout::kTokuHits].caption(),
            form.Toku[board::layout::kTokuPenalties].caption(),
            form.Toku[board::layout::kTokuNetScore].caption()};
}

void PrintTo(const ScoreBoard& board, std::ostream* os) {
    *os << '[';
    printText(board.hits, os);
    *os << " - ";
    printText(board.penalties, os);
    *os << " = ";
    printText(board.net, os);
    *os << ']';
}

// Maru comes before Batu, each by rising index, so an expected list must be in that order.
std::vector<std::string> shownMarks(board::Form& form) {
    std::vector<std::string> shown;
    for (int i = 0; i < form.Maru.size(); ++i) {
        if (form.Maru[i].visible()) {
            shown.push_back("Maru(" + std::to_string(i) + ")");
        }
    }
    for (int i = 0; i < form.Batu.size(); ++i) {
        if (form.Batu[i].visible()) {
            shown.push_back("Batu(" + std::to_string(i) + ")");
        }
    }
    return shown;
}

void showAllMarks(board::Form& form) {
    for (int i = 0; i < form.Maru.size(); ++i) {
        form.Maru[i].setVisible(true);
    }
    for (int i = 0; i < form.Batu.size(); ++i) {
        form.Batu[i].setVisible(true);
    }
}

void PrintTo(const Recolouring& r, std::ostream* os) {
    *os << "{Toku(" << r.toku << ") changed, net ";
    printText(r.net, os);
    *os << ", Earth 0x" << std::hex << std::setw(6) << std::setfill('0') << r.color << std::dec
        << '}';
}

EarthWatch::EarthWatch(board::Form& form) : seen_(std::make_shared<std::vector<Recolouring>>()) {
    for (int i = 0; i < form.Toku.size(); ++i) {
        board::Label& label = form.Toku[i];
        // The old handler is moved into the capture before the assignment replaces it, so the
        // label's own reaction still runs. Sharing the list keeps it alive for labels that change
        // after the watch is gone.
        label.onChange = [&form, i, seen = seen_, handler = std::move(label.onChange)] {
            form.Earth.setFillColor(kUnset);
            if (handler) {
                handler();
            }
            // Read after the handler, so the colour is what it left. The net score is the caption
            // at that moment: going from 0 to 10, the Toku(3) event still records 0 and the
            // Toku(7) event 10.
            seen->push_back(
                {i, form.Toku[board::layout::kTokuNetScore].caption(), form.Earth.fillColor()});
        };
    }
}

}  // namespace scoring_test
