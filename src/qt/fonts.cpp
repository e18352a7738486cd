// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "frontend/shipped_faces.h"
#include "qt/board_values.h"
#include "qt/japanese_face.h"

namespace qt {
namespace {

const QString kGothic = qtText(std::u16string(frontend::kGothicFamily));
const QString kPop = qtText(std::u16string(frontend::kPopFamily));

// What this desktop has, found once, when the first text is measured.
struct InstalledFaces {
    bool gothic = false;
    bool pop = false;
    QString japaneseSans;           // the stand-in; empty when none is installed
    double japaneseSansFactor = 1;  // on its size
};

// VL Gothic's baseline, where the layout's captions sit: 55 pixels down
// its line of 64 (which is one em, like the faces the layout was made with).
constexpr double kDesignedAscent = 55.0 / 64.0;

// The factor on a stand-in's size that puts its baseline where VL Gothic's
// lies, so that every caption keeps its place in its box and its line fits
// the boxes made for it. (Japanese faces differ most in the room above and
// below their letters: many have lines nearly one and a half ems high.)
double baselineFit(const QString& family) {
    QFont font(family);
    font.setPixelSize(1000);
    const double ascent = QFontMetricsF(font).ascent() / 1000.0;
    return ascent > 0 ? std::clamp(kDesignedAscent / ascent, 0.5, 2.0) : 1.0;
}

const InstalledFaces& installedFaces() {
    static const InstalledFaces faces = [] {
        InstalledFaces found;
        found.gothic = QFontDatabase::hasFamily(kGothic);
        found.pop = QFontDatabase::hasFamily(kPop);
        if (!found.gothic || !found.pop) {
            found.japaneseSans = japaneseSansFace();
            if (!found.japaneseSans.isEmpty()) {
                found.japaneseSansFactor = baselineFit(found.japaneseSans);
            }
        }
        return found;
    }();
    return faces;
}

std::optional<frontend::ShippedFace> shippedFaceFor(const QString& face) {
    return frontend::shippedFaceFor(boardText(face));
}

// VL Gothic, else the stand-in with its baseline where VL Gothic's is. With no
// Japanese face at all, VL Gothic is still asked for and Qt falls back by itself.
FaceChoice gothicChoice() {
    const InstalledFaces& installed = installedFaces();
    if (installed.gothic || installed.japaneseSans.isEmpty()) {
        return {{kGothic}};
    }
    return {{installed.japaneseSans}, installed.japaneseSansFactor};
}

}  // namespace

FaceChoice chooseFace(const QString& face) {
    FaceChoice gothic = gothicChoice();
    const std::optional<frontend::ShippedFace> shipped = shippedFaceFor(face);
    if (shipped == frontend::ShippedFace::Pop) {
        if (installedFaces().pop) {
            // Reggae One, its missing kanji from the gothic face, both at their own size.
            return {QStringList{kPop} + gothic.families};
        }
        gothic.bold = true;
        return gothic;
    }
    if (shipped == frontend::ShippedFace::Gothic || face.isEmpty()) {
        return gothic;
    }
    // A face of the desktop's own, used as it is, at its own size.
    return {QStringList{face} + gothic.families};
}

QString lastResortFace() {
    return gothicChoice().families.back();
}

QStringList substituteFamilies(const QString& face) {
    return chooseFace(face).families;
}

int pixelSize(double points) {
    const double pixels = std::round(points * 96.0 / 72.0);
    if (!(pixels >= 1.0)) {
        return 1;  // also for a size that is not a number
    }
    return pixels > 4096.0 ? 4096 : static_cast<int>(pixels);
}

QFont qtFont(const board::Font& font, double scale) {
    const FaceChoice choice = chooseFace(qtText(font.face));
    QFont qt;
    qt.setFamilies(choice.families);
    qt.setPixelSize(pixelSize(font.points * choice.sizeFactor * scale));
    qt.setBold(font.bold || choice.bold);
    qt.setItalic(font.italic);
    qt.setStyleHint(QFont::SansSerif);
    return qt;
}

}  // namespace qt
