// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_player.h"

#include <array>

namespace testing_support {
namespace {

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

}  // namespace testing_support
