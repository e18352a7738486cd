#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "board/font.h"

// The game names four Japanese faces that a Linux desktop does not have.
// Each maps to installed substitutes of the same size and style, ending in a
// CJK face that is always installed, so that every character has a glyph.
namespace view {

// The face that every chain ends in (package fonts-vlgothic).
QString lastResortFace();

// The installed families tried for one of the game's faces, best first.
QStringList substituteFamilies(const QString& face);

// Points at the layout's 96 dots per inch, in whole logical pixels.
int pixelSize(double points);

// The Qt font for a control's font: substitutes, pixel size, bold, italic.
QFont qtFont(const board::Font& font);

}  // namespace view
