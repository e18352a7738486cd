// SPDX-License-Identifier: GPL-3.0-or-later
#include "actors/edge_actors.h"

#include <array>
#include <cstdint>

#include "actors/gas_draws.h"
#include "game/game_window.h"

namespace actors {

namespace {

using board::Form;
using board::Label;
using board::Shape;
using board::Timer;
using game::GameSettings;

// The property an actor moves, with the matching side and extent of the
// Earth's box and the piece's own size along it.
struct Axis {
    double (Label::*position)() const;
    void (Label::*setPosition)(double);
    double (Label::*size)() const;
    double (Shape::*earthStart)() const;
    double (Shape::*earthExtent)() const;
};

constexpr Axis kTopAxis{&Label::top, &Label::setTop, &Label::height, &Shape::top, &Shape::height};
constexpr Axis kLeftAxis{&Label::left, &Label::setLeft, &Label::width, &Shape::left, &Shape::width};

// Top and left pieces move outward by decreasing their position, which is
// their outer side; right and bottom ones by increasing it, their inner side.
enum class Outward { Decreases, Increases };

// The side of the Earth a piece pops out from.
enum class Edge { Top, Left, Right, Bottom };

constexpr Axis axisOf(Edge edge) {
    return edge == Edge::Top || edge == Edge::Bottom ? kTopAxis : kLeftAxis;
}

constexpr Outward outwardOf(Edge edge) {
    return edge == Edge::Top || edge == Edge::Left ? Outward::Decreases : Outward::Increases;
}

struct EdgeActor {
    Edge edge;
    int piece;
    std::int16_t GameSettings::*
        step;  // positive outward and while waiting, negative on the way back
    Timer Form::*appear;
    Timer Form::*full;
    Timer Form::*half;
    // Follow from the edge.
    Axis moving = axisOf(edge);
    Outward outward = outwardOf(edge);
};

constexpr std::array<EdgeActor, 4> kEdgeActors{{
    {Edge::Top, 0, &GameSettings::Spd0, &Form::T01, &Form::T02, &Form::T03},
    {Edge::Left, 1, &GameSettings::Spd1, &Form::T11, &Form::T12, &Form::T13},
    {Edge::Right, 2, &GameSettings::Spd2, &Form::T21, &Form::T22, &Form::T23},
    {Edge::Bottom, 3, &GameSettings::Spd3, &Form::T31, &Form::T32, &Form::T33},
}};

enum class PopOut { Full, Half };

// The pop-out started by each row of the timing table.
constexpr std::array<PopOut, kTimingRows.size()> kPopOutOfRow{
    PopOut::Full, PopOut::Half, PopOut::Full, PopOut::Half, PopOut::Full};

Timer Form::*popOutTimer(const EdgeActor& actor, PopOut kind) {
    return kind == PopOut::Full ? actor.full : actor.half;
}

struct Thresholds {
    double turn;
    double stop;
};

// Read afresh on every tick from the Earth's box and the piece's own size.
// A full pop-out turns once the piece's inner side has reached the Earth's
// edge, a half one once its middle has; on the way back it stops once the
// outer side is more than a quarter of the piece inside the edge.
Thresholds thresholdsOf(const EdgeActor& actor, PopOut kind, const Form& form) {
    const double start = (form.Earth.*actor.moving.earthStart)();
    const double extent = (form.Earth.*actor.moving.earthExtent)();
    const double size = (form.Gas[actor.piece].*actor.moving.size)();
    if (actor.outward == Outward::Decreases) {
        const double turn = kind == PopOut::Full ? start - size : start - size / 2;
        return {turn, start + size / 4};
    }
    const double edge = start + extent;
    const double turn = kind == PopOut::Full ? edge : edge - size / 2;
    return {turn, edge - 5 * size / 4};
}

// Turn tests include the threshold; stop tests do not.
bool reachedTurn(Outward outward, double position, double threshold) {
    return outward == Outward::Decreases ? position <= threshold : position >= threshold;
}

bool passedStop(Outward outward, double position, double threshold) {
    return outward == Outward::Decreases ? position > threshold : position < threshold;
}

std::int16_t negated(std::int16_t step) {
    return static_cast<std::int16_t>(-step);
}

// The Timer event of an appear timer: show the piece with a new kind, draw
// the pause and start a full or half pop-out.
void appearStep(game::GameWindow& window, const EdgeActor& actor) {
    Form& form = window.form();
    Label& piece = form.Gas[actor.piece];
    piece.setVisible(true);
    drawKind(window, piece);
    const int n = drawTimingRow(window);
    Timer& appear = form.*actor.appear;
    // Set now, counted at the next enabling: the pause after this pop-out.
    appear.setInterval(window.settings.*timingRow(n).pause);
    (form.*popOutTimer(actor, kPopOutOfRow[static_cast<std::size_t>(n)])).setEnabled(true);
    appear.setEnabled(false);
}

// The Timer event of a pop-out timer: move, then the turn test on the new
// position, then the stop test only when the piece did not turn.
void popOutTick(game::GameWindow& window, const EdgeActor& actor, PopOut kind) {
    Form& form = window.form();
    Label& piece = form.Gas[actor.piece];
    std::int16_t& step = window.settings.*actor.step;
    const double moved = actor.outward == Outward::Decreases
                             ? (piece.*actor.moving.position)() - step
                             : (piece.*actor.moving.position)() + step;
    (piece.*actor.moving.setPosition)(moved);

    const double position = (piece.*actor.moving.position)();
    const Thresholds thresholds = thresholdsOf(actor, kind, form);
    if (reachedTurn(actor.outward, position, thresholds.turn)) {
        step = negated(step);
        return;
    }
    if (passedStop(actor.outward, position, thresholds.stop)) {
        (form.*popOutTimer(actor, kind)).setEnabled(false);
        step = negated(step);
        (form.*actor.appear).setEnabled(true);
    }
}

}  // namespace

void attachEdgeActors(game::GameWindow& window) {
    Form& form = window.form();
    for (const EdgeActor& actor : kEdgeActors) {
        (form.*actor.appear).onTimer = [&window, &actor] { appearStep(window, actor); };
        (form.*actor.full).onTimer = [&window, &actor] { popOutTick(window, actor, PopOut::Full); };
        (form.*actor.half).onTimer = [&window, &actor] { popOutTick(window, actor, PopOut::Half); };
    }
}

}  // namespace actors
