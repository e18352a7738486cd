// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/form.h"
#include "support/harness.h"

// Steps and observations shared by the scoring tests.
namespace scoring_test {

using Ms = board::Clock::Ms;
using testing_support::Harness;

inline constexpr Ms kMarkTime = 200;  // T04's interval: how long a mark stays

inline constexpr board::Color kDarkRed = 0x0000C0;
inline constexpr board::Color kOrangeRed = 0x0040C0;
inline constexpr board::Color kOlive = 0x008080;
inline constexpr board::Color kTeal = 0x808000;
inline constexpr board::Color kBlue = 0xFF0000;

// A caption or text in quotes, readable in a failure message.
void printText(const std::u16string& text, std::ostream* os);

// What "Start" and the piece's actor do for one piece: it is out, it takes
// clicks, and it is of the kind its Tag gives. No actor timer runs, so the
// Tag stays as set.
void putOut(Harness& h, int piece, const std::u16string& tag);

// The lower row of the score board: hits, penalties, net score.
struct ScoreBoard {
    std::u16string hits, penalties, net;
    bool operator==(const ScoreBoard&) const = default;
};
ScoreBoard scoreBoard(board::Form& form);
void PrintTo(const ScoreBoard& board, std::ostream* os);

// The marks on show, by name: "Maru(2)", "Batu(0)", ...
std::vector<std::string> shownMarks(board::Form& form);

// Every mark shown, as if each piece had just been clicked both ways.
void showAllMarks(board::Form& form);

// One Change event of Toku: which label changed, the net score it saw and
// the Earth's fill colour it left.
struct Recolouring {
    int toku;
    std::u16string net;
    board::Color color;
    bool operator==(const Recolouring&) const = default;
};
void PrintTo(const Recolouring& r, std::ostream* os);

// Records every Change event of Toku. Before each one the Earth is painted a
// colour that no score has, so an event that leaves the Earth's colour as it
// was shows up as kUnset.
class EarthWatch {
  public:
    static constexpr board::Color kUnset = 0x123456;

    explicit EarthWatch(board::Form& form);
    const std::vector<Recolouring>& seen() const { return *seen_; }
    void clear() { seen_->clear(); }

  private:
    std::shared_ptr<std::vector<Recolouring>> seen_;
};

}  // namespace scoring_test
