// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/text_line.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QTextOption>
#include <algorithm>

#include "qt/fonts.h"

namespace qt {

// Chooses the face for a text and lays out a single line in it. layoutFace() scales the font and,
// when needsSyntheticBold() finds no style of weight Bold or more in its family, turns bold off
// and reports that in the flag. OneLine breaks no lines itself: it makes one line in the face it
// is given.
bool needsSyntheticBold(const QFont& font) {
    if (!font.bold()) {
        return false;
    }
    // The family Qt resolved, which may differ from the one the font asks for.
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    return std::none_of(styles.begin(), styles.end(), [&](const QString& style) {
        return QFontDatabase::weight(family, style) >= QFont::Bold;
    });
}

LayoutFace layoutFace(const board::Font& font, double scale) {
    const QFont qt = qtFont(font, scale);
    LayoutFace chosen{qt, needsSyntheticBold(qt)};
    chosen.face.setBold(qt.bold() && !chosen.syntheticBold);
    return chosen;
}

OneLine::OneLine(const QString& text, const QFont& face, bool centred, double width)
    : layout_(text, face) {
    QTextOption option(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.beginLayout();
    line_ = layout_.createLine();
    if (line_.isValid()) {
        // Centring depends on the real width, with a negative one taken as 0.
        line_.setLineWidth(centred ? std::max(width, 0.0) : kOneLine);
        line_.setPosition(QPointF(0, 0));
    }
    layout_.endLayout();
}

}  // namespace qt
