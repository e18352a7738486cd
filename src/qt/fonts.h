// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "board/font.h"

// The game names four Japanese faces that a Linux desktop does not have.
// Each maps to installed substitutes of the same size and style: VL Gothic
// (fonts-vlgothic) for the gothic faces, Reggae One (fonts-reggae) for the
// pop faces. Where those are missing, an installed Japanese sans-serif face
// stands in, sized to put its baseline where VL Gothic's lies, bold for the
// pop faces, so that the text stays Japanese, every caption keeps its place
// in its box and the pieces keep sane sizes.
namespace qt {

// How one of the game's faces is drawn here.
struct FaceChoice {
    QStringList families;     // installed, best first
    double sizeFactor = 1.0;  // on the font's size, to keep the layout's sizes
    bool bold = false;        // standing in for a heavier face
};
FaceChoice chooseFace(const QString& face);

// The Japanese gothic face every chain ends in: VL Gothic when it is
// installed, else the Japanese sans-serif face standing in for it.
QString lastResortFace();

// The installed families tried for one of the game's faces, best first.
QStringList substituteFamilies(const QString& face);

// Points at the layout's 96 dots per inch, in whole logical pixels.
int pixelSize(double points);

// The Qt font for a control's font: substitutes, pixel size, bold, italic;
// `scale` times its size for a board shown smaller.
QFont qtFont(const board::Font& font, double scale = 1.0);

}  // namespace qt
