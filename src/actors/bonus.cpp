// SPDX-License-Identifier: GPL-3.0-or-later
#include "actors/bonus.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "game/game_window.h"

namespace actors {

namespace {

using board::Form;
using board::Label;
using board::Timer;

constexpr int kBonusPiece = 6;
constexpr int kBanner = 4;

// The two bonus kinds: where the caption comes from, the Tag that scores
// it, and the first of its four chant texts.
struct BonusKind {
    int captionTemplate;
    const char16_t* tag;
    int firstChant;
};

constexpr std::array<BonusKind, 2> kBonusKinds{{
    {2, u"2", 5},  // "5Co2", chanted by Sam(5) to Sam(8)
    {3, u"3", 9},  // "10Co2", chanted by Sam(9) to Sam(12)
}};

constexpr int kChantTexts = 4;

}  // namespace

std::vector<board::LaterCaption> captionsOfTheBonus(const board::Form& form) {
    const Label& piece = form.Gas[kBonusPiece];
    const Label& banner = form.Sam[kBanner];
    std::vector<board::LaterCaption> later;
    for (const BonusKind& kind : kBonusKinds) {
        later.push_back({&piece, form.Sam[kind.captionTemplate].caption(), piece.foreColor()});
        for (int i = 0; i < kChantTexts; ++i) {
            later.push_back({&banner, form.Sam[kind.firstChant + i].caption(), banner.foreColor()});
        }
    }
    return later;
}

namespace {

// The two steps of the zigzag, each handing over to the other for ever.
struct ZigzagStep {
    double right;
    double down;
    Timer Form::*self;
    Timer Form::*next;
};

constexpr std::array<ZigzagStep, 2> kZigzag{{
    {300, 50, &Form::T62, &Form::T63},
    {200, 200, &Form::T63, &Form::T62},
}};

// The Timer event of T61, once per game: the piece and the empty banner show
// up, the piece gets its kind, and the zigzag and the chant begin.
void bonusComes(game::GameWindow& window) {
    Form& form = window.form();
    Label& piece = form.Gas[kBonusPiece];
    piece.setVisible(true);
    form.Sam[kBanner].setVisible(true);
    const BonusKind& kind = kBonusKinds[static_cast<std::size_t>(window.randomChoice(2))];
    piece.setCaption(form.Sam[kind.captionTemplate].caption());
    piece.setTag(kind.tag);
    form.T61.setEnabled(false);
    form.T62.setEnabled(true);
    form.T64.setEnabled(true);
    form.T66.setEnabled(true);
}

// The piece's position is a double: it keeps moving long after it has left
// the window, and the numbers stay exact far beyond any real session.
void zigzag(game::GameWindow& window, const ZigzagStep& step) {
    Form& form = window.form();
    Label& piece = form.Gas[kBonusPiece];
    piece.setLeft(piece.left() + step.right);
    piece.setTop(piece.top() + step.down);
    (form.*step.next).setEnabled(true);
    (form.*step.self).setEnabled(false);
}

// The first chant text of the piece's kind, told by its caption.
std::optional<int> chantBase(const Form& form) {
    const std::u16string& caption = form.Gas[kBonusPiece].caption();
    for (const BonusKind& kind : kBonusKinds) {
        if (caption == form.Sam[kind.captionTemplate].caption()) {
            return kind.firstChant;
        }
    }
    return std::nullopt;
}

// ChantStep only ever grows from 0. After its largest value it starts again
// at 0 instead of overflowing; 2^31 is a multiple of 4, so the texts keep
// their cyclic order.
std::int32_t nextChantStep(std::int32_t chantStep) {
    return chantStep == std::numeric_limits<std::int32_t>::max() ? 0 : chantStep + 1;
}

int chantOffset(std::int32_t chantStep) {
    return static_cast<int>(((chantStep % kChantTexts) + kChantTexts) % kChantTexts);
}

// The Timer event of T64: the banner shows the next text of the chant.
void chantOn(game::GameWindow& window) {
    Form& form = window.form();
    std::int32_t& chantStep = window.settings.ChantStep;
    if (const std::optional<int> base = chantBase(form)) {
        form.Sam[kBanner].setCaption(form.Sam[*base + chantOffset(chantStep)].caption());
    }
    chantStep = nextChantStep(chantStep);
    form.T65.setEnabled(true);
    form.T64.setEnabled(false);
}

// The Timer event of T65: the banner goes blank between two texts.
void chantOff(game::GameWindow& window) {
    Form& form = window.form();
    form.Sam[kBanner].setCaption({});
    form.T64.setEnabled(true);
    form.T65.setEnabled(false);
}

// The Timer event of T66: the banner goes for good; T66 stays enabled and
// its later ticks change nothing.
void bannerGoes(game::GameWindow& window) {
    window.form().Sam[kBanner].setVisible(false);
}

}  // namespace

void attachBonus(game::GameWindow& window) {
    Form& form = window.form();
    form.T61.onTimer = [&window] { bonusComes(window); };
    for (const ZigzagStep& step : kZigzag) {
        (form.*step.self).onTimer = [&window, &step] { zigzag(window, step); };
    }
    form.T64.onTimer = [&window] { chantOn(window); };
    form.T65.onTimer = [&window] { chantOff(window); };
    form.T66.onTimer = [&window] { bannerGoes(window); };
}

}  // namespace actors
