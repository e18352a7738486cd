// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey_watch.h"

#include <algorithm>

#include "board/conversions.h"
#include "board/layout.h"
#include "monkey_inputs.h"
#include "ranking/ranking_record.h"

namespace reliability_test {
namespace {

using board::Form;
using board::Timer;
using Ms = board::Clock::Ms;

constexpr Ms kGameLength = board::layout::kRoundMs;  // the end comes this long after "Start"
// The same colour is bandColour's lowest band and what seeNewForm expects of a new form, so the
// two checks change together.
constexpr board::Color kDarkRed = 0x0000C0;
// The pieces are Gas(0) to Gas(6). The last one, Gas(6), carries the bonus and follows rules of
// its own.
constexpr int kPieces = 7;

std::string number(double value) {
    return testing_support::utf8(board::textOf(value));
}

// The Earth's colour for a whole net score: the first band it does not exceed.
board::Color bandColour(double net) {
    // The limits are included and must rise, because the first match wins. A net of 7 is still
    // dark red, 8 gives 0x0040C0, 34 gives 0x808000, and 35 falls through to the colour after the
    // loop. Negative scores land in the first band.
    struct Band {
        double upTo;
        board::Color colour;
    };
    constexpr Band kBands[] = {{7, kDarkRed}, {16, 0x0040C0}, {25, 0x008080}, {34, 0x808000}};
    for (const Band& band : kBands) {
        if (net <= band.upTo) {
            return band.colour;
        }
    }
    return 0xFF0000;
}

// An actor and its chain of timers: once started, exactly one of them runs.
struct Actor {
    const char* name;
    // An actor with only two timers fills the third place with nullptr, which enabledOf skips.
    std::array<Timer Form::*, 3> timers;
};

constexpr std::array<Actor, 6> kActors{{
    {"top actor T01/T02/T03", {&Form::T01, &Form::T02, &Form::T03}},
    {"left actor T11/T12/T13", {&Form::T11, &Form::T12, &Form::T13}},
    {"right actor T21/T22/T23", {&Form::T21, &Form::T22, &Form::T23}},
    {"bottom actor T31/T32/T33", {&Form::T31, &Form::T32, &Form::T33}},
    {"centre actor T41/T42", {&Form::T41, &Form::T42, nullptr}},
    {"centre actor T51/T52", {&Form::T51, &Form::T52, nullptr}},
}};

// Once the bonus has come, the two timers of each pair hand over to each other for ever.
constexpr std::array<Actor, 2> kBonusPairs{{
    {"bonus zigzag T62/T63", {&Form::T62, &Form::T63, nullptr}},
    {"chant T64/T65", {&Form::T64, &Form::T65, nullptr}},
}};

int enabledOf(Form& form, const Actor& actor) {
    int enabled = 0;
    for (Timer Form::*timer : actor.timers) {
        // The null test must come first, since going through a null member pointer is undefined.
        enabled += timer != nullptr && (form.*timer).enabled() ? 1 : 0;
    }
    return enabled;
}

// The last piece's Tag is the evidence used here: "2" or "3" once the bonus has come, "0" before.
bool bonusCame(const Form& form) {
    const std::u16string& tag = form.Gas[kPieces - 1].tag();
    return tag == u"2" || tag == u"3";
}

// The dialogs of one end, in one of the two orders the end shows them.
bool endsInOrder(const std::vector<EndDialog>& seen) {
    using enum EndDialog;
    const std::vector<EndDialog> inTopTen{NamePrompt, Table, Question};
    const std::vector<EndDialog> outside{OutsideTopTen, Question};
    for (const std::vector<EndDialog>* order : {&inTopTen, &outside}) {
        // The dialogs seen so far need only be a beginning of one order, so this can run after
        // each dialog. NamePrompt then Table passes, NamePrompt then Question fails, and a fourth
        // dialog is longer than both orders. The size test also keeps std::equal from reading past
        // the order's end.
        if (seen.size() <= order->size() && std::equal(seen.begin(), seen.end(), order->begin())) {
            return true;
        }
    }
    return false;
}

// Tells the end's dialogs apart by their form first and their text second. Nothing means a dialog
// the end does not show, which dialogOpened reports as a failure.
std::optional<EndDialog> kindOf(const ShownDialog& d) {
    if (d.kind == ShownDialog::Input) {
        return EndDialog::NamePrompt;
    }
    if (d.buttons == board::MessageButtons::YesNo) {
        return d.text == u"ゲームを続けますか？" ? std::optional(EndDialog::Question)
                                                 : std::nullopt;
    }
    // Only the beginning is compared, because the rest of the text varies with the game.
    if (d.text.starts_with(u"得点は")) {
        return EndDialog::OutsideTopTen;
    }
    if (d.text.starts_with(u"＊＊＊ランキング＊＊＊\r\n")) {
        return EndDialog::Table;
    }
    return std::nullopt;  // the save's failure message among others
}

}  // namespace

// Starting from the host's present generation means the first form does not count as new, so
// seeNewForm checks only the forms built after it.
Watch::Watch(Harness& h) : h_(h), generation_(h.window.host().generation()) {}

// Takes the state that eventEffects compares with once the event is over, so it must run before
// every event, with the button about to be clicked or null.
void Watch::beforeEvent(board::Button board::Form::*pressed) {
    pressed_ = pressed;
    eventStart_ = h_.now();
    generationBefore_ = h_.window.host().generation();
    startEnabledBefore_ = h_.window.isOpen() && h_.form().Start.enabled();
    opensBefore_ = h_.shell.opened.size();
    // The bytes are compared only after Reset, so other events do not read the file.
    fileBefore_ = pressed == &Form::Reset ? fileBytes() : std::string();
}

// The order matters. eventEffects needs save_ to know whether this event was allowed to close the
// window or build a form, and savedFile then clears it. The board comes last, when a click on
// Start has already set startedAt_.
Finding Watch::afterEvent() {
    if (Finding f = eventEffects()) {
        return f;
    }
    if (Finding f = savedFile()) {
        return f;
    }
    return board();
}

Finding Watch::beforeTick() {
    return h_.window.isOpen() ? timers(h_.form()) : std::nullopt;
}

// The event is still under way here, so its effects cannot be judged yet. Only the rules that hold
// at every moment are checked.
Finding Watch::duringDialog() {
    return board();
}

Finding Watch::board() {
    if (!h_.window.isOpen()) {
        return std::nullopt;
    }
    // This must come before the other checks: it moves generation_ to the present form and drops
    // the old start time, which would otherwise be held against the new form.
    if (Finding f = seeNewForm()) {
        return f;
    }
    Form& form = h_.form();
    // All four checks run before the loop starts, and the first failure in this order is the one
    // reported.
    for (Finding f : {scoreBoard(form), timers(form), pieceKinds(form), endedBoard(form)}) {
        if (f) {
            return f;
        }
    }
    // At exactly kGameLength after Start the end may still be about to come in that same
    // millisecond, so only a later time counts as missing it.
    if (startedAt_ && h_.now() > *startedAt_ + kGameLength && endDialogs_[generation_].empty()) {
        return "no end " + std::to_string(kGameLength) + " ms after Start";
    }
    return std::nullopt;
}

// A form built by Reset or by playing on looks as the layout made it.
Finding Watch::seeNewForm() {
    const std::uint64_t generation = h_.window.host().generation();
    if (generation == generation_) {
        return std::nullopt;
    }
    generation_ = generation;
    // The new form's game has not started. Its own click on Start sets this again.
    startedAt_.reset();
    Form& form = h_.form();
    if (!form.Start.enabled() || form.Time.text() != board::layout::time().text) {
        return "a new form is not waiting for Start with the whole round's time";
    }
    for (int i : {3, 5, 7}) {
        if (!form.Toku[i].caption().empty()) {
            return "a new form has a score in Toku(" + std::to_string(i) + ")";
        }
    }
    if (form.Earth.fillColor() != kDarkRed || form.Toku[board::layout::kTokuTip].visible() ||
        form.Toku[board::layout::kTokuEndBanner].visible()) {
        return "a new form shows the Earth, banner or tip of an old game";
    }
    return std::nullopt;
}

Finding Watch::scoreBoard(Form& form) {
    const double hits = board::numberOf(form.Toku[board::layout::kTokuHits].caption());
    const double penalties = board::numberOf(form.Toku[board::layout::kTokuPenalties].caption());
    const double net = board::numberOf(form.Toku[board::layout::kTokuNetScore].caption());
    // The rule is tested on the captions as shown: 12 hits and 5 penalties must show 7, and the
    // Earth must then be dark red.
    if (net != hits - penalties) {
        return "Toku(7) " + number(net) + " is not Toku(3) " + number(hits) + " - Toku(5) " +
               number(penalties);
    }
    if (form.Earth.fillColor() != bandColour(net)) {
        return "the Earth is " + std::to_string(form.Earth.fillColor()) + " for a net score of " +
               number(net);
    }
    return std::nullopt;
}

Finding Watch::timers(Form& form) {
    // Start is enabled only while a form waits for its game, and in that state no timer at all may
    // run.
    if (form.Start.enabled()) {
        const std::vector<Timer*> all = form.timers();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i]->enabled()) {
                return std::string(all[i]->name()) + " runs before Start";
            }
        }
        return std::nullopt;
    }
    for (const Actor& actor : kActors) {
        if (const int enabled = enabledOf(form, actor); enabled != 1) {
            return std::string(actor.name) + ": " + std::to_string(enabled) + " timers enabled";
        }
    }
    const bool came = bonusCame(form);
    // T61 runs until the bonus comes and T66 from then on, so exactly one of them is enabled. The
    // bonus pairs below stay silent before it and have one timer each after it.
    if (form.T61.enabled() == came || form.T66.enabled() != came) {
        return came ? "the bonus came but T61 runs or T66 does not"
                    : "the bonus has not come but T61 stopped or T66 runs";
    }
    for (const Actor& pair : kBonusPairs) {
        if (const int enabled = enabledOf(form, pair); enabled != (came ? 1 : 0)) {
            return std::string(pair.name) + ": " + std::to_string(enabled) + " timers enabled";
        }
    }
    // The host's generation is asked for instead of generation_, because beforeTick gets here
    // without seeNewForm and generation_ may still name the previous form. The end stops Ca alone;
    // Ed and Tenmetu keep running.
    const bool ended = !endDialogs_[h_.window.host().generation()].empty();
    if (!form.Ed.enabled() || !form.Tenmetu.enabled() || form.Ca.enabled() == ended) {
        return ended ? "after the end Ca runs, or Ed or Tenmetu stopped"
                     : "during the game Ca, Ed or Tenmetu stopped";
    }
    return std::nullopt;
}

// A piece's caption and Tag always tell the same kind.
Finding Watch::pieceKinds(Form& form) {
    for (int i = 0; i < kPieces; ++i) {
        const std::u16string& caption = form.Gas[i].caption();
        const std::u16string& tag = form.Gas[i].tag();
        // Gas(0) to Gas(5) switch between "Co2" with Tag 0 and "O 2" with Tag 1. The last piece is
        // "5Co2" with 2 or "10Co2" with 3, or "10Co2" with 0 while the bonus has not come.
        const bool edgeOrCentre = i < kPieces - 1;
        const bool agree =
            edgeOrCentre
                ? (caption == u"Co2" && tag == u"0") || (caption == u"O 2" && tag == u"1")
                : (caption == u"5Co2" && tag == u"2") || (caption == u"10Co2" && tag == u"3") ||
                      (caption == u"10Co2" && tag == u"0" && !bonusCame(form));
        if (!agree) {
            return "Gas(" + std::to_string(i) + ") has the caption " + inQuotes(caption) +
                   " with the Tag " + inQuotes(tag);
        }
    }
    return std::nullopt;
}

// Once the end has begun nothing can be clicked, so the score stays.
Finding Watch::endedBoard(Form& form) {
    // The list of dialogs is kept per form, so these rules hold from the end's first dialog until
    // Reset or playing on builds another form.
    if (endDialogs_[generation_].empty()) {
        return std::nullopt;
    }
    for (int i = 0; i < kPieces; ++i) {
        if (form.Gas[i].enabled()) {
            return "Gas(" + std::to_string(i) + ") is enabled after the end";
        }
    }
    for (std::size_t k = 0; k < scoresAtEnd_.size(); ++k) {
        // k = 0, 1, 2 gives Toku(3), Toku(5) and Toku(7), the order in which theEndBegins stored
        // them.
        if (form.Toku[3 + 2 * static_cast<int>(k)].caption() != scoresAtEnd_[k]) {
            return "the score changed after the end";
        }
    }
    return std::nullopt;
}

// At the end's first dialog: exactly one game length after Start, with the
// score taken, the clock stopped, and the banner and the tip shown.
Finding Watch::theEndBegins(Form& form) {
    // A missing start time fails too, so an end without a click on Start is caught here.
    if (!startedAt_ || h_.now() != *startedAt_ + kGameLength) {
        return "the end came at " + std::to_string(h_.now()) + " ms, Start was at " +
               (startedAt_ ? std::to_string(*startedAt_) : std::string("(never)"));
    }
    const double net = board::numberOf(form.Toku[board::layout::kTokuNetScore].caption());
    if (h_.settings().FinalScore != board::roundTo16(net) || form.Ca.enabled() ||
        form.Time.text() != u"0") {
        return "at the end FinalScore is " + std::to_string(h_.settings().FinalScore) +
               " for a net score of " + number(net) + ", or the clock did not stop at 0";
    }
    // The limit is where bandColour's last colour begins: 34 still gets the plain banner, 35 the
    // one for success.
    const std::u16string banner = net >= 35 ? u"削減成功" : u"おわり";
    if (!form.Toku[board::layout::kTokuEndBanner].visible() ||
        form.Toku[board::layout::kTokuEndBanner].caption() != banner ||
        !form.Toku[board::layout::kTokuTip].visible() ||
        form.Toku[board::layout::kTokuTip].caption().empty()) {
        return "at the end the banner " +
               inQuotes(form.Toku[board::layout::kTokuEndBanner].caption()) +
               " or the tip is wrong";
    }
    // Kept as text for endedBoard, which compares them during the dialogs and after every later
    // event on this form.
    scoresAtEnd_ = {form.Toku[board::layout::kTokuHits].caption(),
                    form.Toku[board::layout::kTokuPenalties].caption(),
                    form.Toku[board::layout::kTokuNetScore].caption()};
    return std::nullopt;
}

Finding Watch::dialogOpened(const ShownDialog& dialog) {
    if (dialog.title != u"二酸化炭素") {
        return "a dialog titled " + inQuotes(dialog.title);
    }
    const std::optional<EndDialog> kind = kindOf(dialog);
    if (!kind) {
        return "an unexpected dialog: " + inQuotes(dialog.text);
    }
    if (!h_.window.isOpen()) {
        return "a dialog over a closed window";
    }
    // A dialog can be the first thing seen of a new form, and generation_ must be right before it
    // picks the list below.
    if (Finding f = seeNewForm()) {
        return f;
    }
    std::vector<EndDialog>& seen = endDialogs_[generation_];
    // Adding the dialog also marks the end as begun for timers, endedBoard and the deadline in
    // board.
    seen.push_back(*kind);
    if (!endsInOrder(seen)) {
        return "dialog " + std::to_string(seen.size()) + " of this form's end is " +
               inQuotes(dialog.text) + ": the end ran more than once or out of order";
    }
    return seen.size() == 1 ? theEndBegins(h_.form()) : std::nullopt;
}

// Prepares the check that savedFile makes after the event. Equal scores in neighbouring slots are
// in order; only a rise from one slot to the next is not.
Finding Watch::questionAnswered(int answer) {
    const ranking::RankingTable& table = h_.window.ranking;
    for (int slot = 2; slot <= ranking::kTopTen; ++slot) {
        if (table.RankScore[slot - 1] < table.RankScore[slot]) {
            return "the ranking is out of order at slot " + std::to_string(slot);
        }
    }
    // The entries are taken now, so that the file and a table loaded later are compared with what
    // was held at the answer. Any answer but AnswerYes counts as No.
    save_ = Save{generation_, answer == board::AnswerYes, saved_.expectedFrom(table)};
    return std::nullopt;
}

Finding Watch::eventEffects() {
    const bool open = h_.window.isOpen();
    // A closed window is right after an earlier No, or when this event's own No is still waiting
    // in save_, since savedFile sets endedByNo_ only afterwards.
    if (!open && !endedByNo_ && !(save_ && !save_->playOn)) {
        return "the window closed without a No";
    }
    const std::uint64_t generation = h_.window.host().generation();
    const bool rebuilt = generation != generationBefore_;
    const bool mayRebuild = pressed_ == &Form::Reset || (save_ && save_->playOn);
    // This works both ways: Reset or Yes must build a form, and nothing else may. From generation
    // 4, Reset must lead to 5; staying at 4 or reaching 6 fails.
    if (rebuilt != (open && mayRebuild) || generation > generationBefore_ + 1) {
        return "the form was built " + std::to_string(generation - generationBefore_) +
               " times by this event";
    }
    // Only Command1 may open the home page, once per click; every other event must leave the count
    // alone.
    const std::size_t opens = opensBefore_ + (pressed_ == &Form::Command1 ? 1 : 0);
    if (h_.shell.opened.size() != opens ||
        (opens > 0 && h_.shell.opened.back() != h_.window.homePageAddress())) {
        return "the home page opened " + std::to_string(h_.shell.opened.size() - opensBefore_) +
               " times";
    }
    // A new form comes with Start enabled again, so the comparison makes sense only when the form
    // stayed the same.
    if (open && !rebuilt) {
        const bool startEnabled = h_.form().Start.enabled();
        if (pressed_ == &Form::Start && startEnabledBefore_) {
            // No virtual time may pass during the click, because the end is later expected at an
            // exact distance from this moment.
            if (startEnabled || h_.now() != eventStart_) {
                return "a click on Start did not start the game at once";
            }
            startedAt_ = eventStart_;
        } else if (startEnabled != startEnabledBefore_) {
            return "Start changed without a click on it";
        }
    }
    if (pressed_ == &Form::Reset && fileBytes() != fileBefore_) {
        return "Reset changed the ranking file";
    }
    return std::nullopt;
}

// After the save of every end: the file reads back as the ten entries the
// table held, and the program went on or ended as answered.
Finding Watch::savedFile() {
    if (!save_) {
        return std::nullopt;
    }
    const Save save = *save_;
    // Cleared at once so that each save is checked a single time and its Yes or No does not excuse
    // a rebuild or a closed window in later events.
    save_.reset();
    ++savesChecked_;
    if (Finding f = SavedRanking::fileHolds(h_.files, save.entries)) {
        return f;
    }
    if (!save.playOn) {
        // Later events find the window closed, and eventEffects accepts that because of this flag.
        endedByNo_ = true;
        return h_.window.isOpen() ? Finding("No did not end the program") : std::nullopt;
    }
    if (!h_.window.isOpen() || h_.window.host().generation() != save.generation + 1) {
        return "Yes did not build one new form";
    }
    // After playing on, the table in memory must hold the same ten entries as the file.
    return SavedRanking::tableHolds(h_.window.ranking, save.entries);
}

// Raw bytes also show a change that would still read back as the same entries.
std::string Watch::fileBytes() const {
    return testing_support::fileBytes(h_.rankingPath());
}

}  // namespace reliability_test
