#include "view/fonts.h"

#include <cmath>

#include "board/layout.h"
#include "view/board_values.h"

namespace view {
namespace {

// VL Gothic has the metrics the pieces were laid out with (a 48 pt "Co2"
// measures 1440 x 960 twips); Reggae One is a heavy pop display face like the
// one the title, the end banner and the buttons were designed in.
struct FaceSubstitute {
    std::u16string (*face)();
    QStringList families;
};

const FaceSubstitute* findSubstitute(const QString& face) {
    static const FaceSubstitute table[] = {
        {board::layout::gothicFace, {QStringLiteral("VL Gothic")}},
        {board::layout::timeBoxFace, {QStringLiteral("VL Gothic")}},
        {board::layout::popFace, {QStringLiteral("Reggae One")}},
        {board::layout::buttonFace, {QStringLiteral("Reggae One")}},
    };
    for (const FaceSubstitute& entry : table) {
        if (qtText(entry.face()) == face) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

QString lastResortFace() {
    return QStringLiteral("VL Gothic");
}

QStringList substituteFamilies(const QString& face) {
    QStringList families;
    if (const FaceSubstitute* entry = findSubstitute(face)) {
        families = entry->families;
    } else if (!face.isEmpty()) {
        families << face;  // a face of the desktop's own, used as it is
    }
    if (!families.contains(lastResortFace())) {
        families << lastResortFace();
    }
    return families;
}

int pixelSize(double points) {
    const double pixels = std::round(points * 96.0 / 72.0);
    if (!(pixels >= 1.0)) {
        return 1;  // also for a size that is not a number
    }
    return pixels > 4096.0 ? 4096 : static_cast<int>(pixels);
}

QFont qtFont(const board::Font& font) {
    QFont qt;
    qt.setFamilies(substituteFamilies(qtText(font.face)));
    qt.setPixelSize(pixelSize(font.points));
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    qt.setStyleHint(QFont::SansSerif);
    return qt;
}

}  // namespace view
