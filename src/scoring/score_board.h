#pragma once

#include "board/controls.h"
#include "board/conversions.h"

// The score board: three number labels of Toku whose captions hold decimal
// text, an empty caption counting 0.
namespace scoring {

inline constexpr int kHits = 3;       // Toku(3): the points of all hits
inline constexpr int kPenalties = 5;  // Toku(5): the oxygen pieces clicked
inline constexpr int kNetScore = 7;   // Toku(7): hits minus penalties

// The number a score label shows.
inline double scoreOf(const board::Label& label) {
    return board::numberOf(label.caption());
}

// Adds to the number a score label shows and writes it back as text, which
// raises the Change event of Toku inside this call.
inline void addToScore(board::Label& label, double amount) {
    label.setCaption(board::textOf(scoreOf(label) + amount));
}

}  // namespace scoring
