#include "actors/gas_draws.h"

#include <QString>

#include "board/controls.h"

namespace actors {

void drawKind(game::GameWindow& window, board::Label& piece) {
    const int k = window.randomChoice(2);
    piece.setCaption(window.form().Sam[k].caption());
    piece.setTag(QString::number(k));
}

int drawTimingRow(game::GameWindow& window) {
    return window.randomChoice(static_cast<int>(kTimingRows.size()));
}

}  // namespace actors
