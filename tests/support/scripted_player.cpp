// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_player.h"

#include <array>
#include <cmath>

namespace testing_support {
namespace {

// Works out, from a form and its geometry, which pieces can be clicked, at which pixel, and what a
// click scores. piecesOut gives candidate indices into Gas, firstReachable or lastReachable picks
// one of them by asking pixelReachingPiece, and the pixel found there is where to click. isOxygen
// and the effect table share this tag, so aiming and scoring agree on what oxygen is. No state is
// kept between calls, so an answer holds only while the form and geometry stay as they were.
constexpr std::u16string_view kOxygenTag = u"1";

struct KindEffect {
    std::u16string_view tag;
    ClickEffect effect;
};
// Carbon dioxide 1, the bonus's "5Co2" 5 and "10Co2" 10 points; oxygen a penalty.
constexpr std::array<KindEffect, 4> kEffects{{
    {u"0", {1, 0}},
    {kOxygenTag, {0, 1}},
    {u"2", {5, 0}},
    {u"3", {10, 0}},
}};

// The two centre pieces flash in front of the Earth; the others hide behind it.
bool inFrontOfTheEarth(int piece) {
    return piece == 4 || piece == 5;
}

}  // namespace

bool isOxygen(const board::Label& piece) {
    return piece.tag() == kOxygenTag;
}

std::vector<int> piecesOut(const board::Form& form, Aim aim) {
    std::vector<int> out;
    for (int i = 0; i < form.Gas.size(); ++i) {
        const board::Label& piece = form.Gas[i];
        if (piece.visible() && piece.enabled() && !(aim == Aim::CarbonOnly && isOxygen(piece))) {
            out.push_back(i);
        }
    }
    return out;
}

std::optional<ClickEffect> effectOf(std::u16string_view tag) {
    for (const KindEffect& kind : kEffects) {
        if (kind.tag == tag) {
            return kind.effect;
        }
    }
    return std::nullopt;
}

std::optional<DevicePixel> pixelReachingPiece(board::Form& form, int piece,
                                              const scene::DeviceGeometry& geometry) {
    const board::RectF box = form.Gas[piece].rect();
    const board::RectF earth = form.Earth.rect();
    const scene::DeviceRect client = geometry.clientRect();
    constexpr int kGrid = 8;
    // Probes run from 1 to 7 eighths, so the box's edges are never tried: a box 800 wide is probed
    // at 100, 200 and so on to 700. Rows go from the top down, and the first hit wins.
    for (int gy = 1; gy < kGrid; ++gy) {
        for (int gx = 1; gx < kGrid; ++gx) {
            const board::PointF at{box.left + box.width * gx / kGrid,
                                   box.top + box.height * gy / kGrid};
            const board::PointF device = geometry.toDevice(at);
            const DevicePixel pixel{static_cast<int>(std::floor(device.x)),
                                    static_cast<int>(std::floor(device.y))};
            // Converts the floored pixel back instead of testing the grid point itself, because
            // rounding down can shift the point onto another label.
            const board::PointF twips = geometry.toTwips(
                board::PointF{static_cast<double>(pixel.x), static_cast<double>(pixel.y)});
            const bool onClient = pixel.x >= client.left && pixel.x < client.right() &&
                                  pixel.y >= client.top && pixel.y < client.bottom();
            // Pieces other than 4 and 5 lose points inside the Earth's rectangle whatever labelAt
            // would say there.
            if (!onClient || (!inFrontOfTheEarth(piece) && earth.contains(twips))) {
                continue;
            }
            // Compares addresses, so another label on top of the piece makes this probe fail and
            // the scan go on.
            if (form.labelAt(twips) == &form.Gas[piece]) {
                return pixel;
            }
        }
    }
    return std::nullopt;
}

std::optional<int> lastReachable(board::Form& form, const std::vector<int>& pieces,
                                 const scene::DeviceGeometry& geometry) {
    // Going backwards, the first hit is the last in list order: for 0, 3, 5 with 5 unreachable,
    // the answer is 3.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        if (pixelReachingPiece(form, *piece, geometry)) {
            return *piece;
        }
    }
    return std::nullopt;
}

std::optional<int> firstReachable(board::Form& form, const std::vector<int>& pieces,
                                  const scene::DeviceGeometry& geometry) {
    for (const int piece : pieces) {
        if (pixelReachingPiece(form, piece, geometry)) {
            return piece;
        }
    }
    return std::nullopt;
}

bool isPlayOnQuestion(std::u16string_view text) {
    return text == u"ゲームを続けますか？";
}

int answerTo(EndDialog dialog, const EndAnswers& answers) {
    return dialog == EndDialog::PlayOnQuestion ? answers.playOn : board::AnswerOk;
}

}  // namespace testing_support
