// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/form.h"

#include "board/layout.h"

namespace board {
namespace {

// Builds the window's controls from the layout, routes clicks to them and stops the timers when
// the window goes. The constructor fills the control arrays, then records pointers to labels,
// shapes and lines from front to back. Clicks search that same list, so the label in front is hit
// first. The pointers refer to the form's own members and are good only while it lives.
template <typename Control, typename Props>
void fill(ControlArray<Control>& array, Surface& surface, const std::vector<Props>& propsList) {
    for (const Props& props : propsList) {
        array.add(surface, props);
    }
}

}  // namespace

Form::Form(Clock& clock, const TextMetrics& metrics)
    : clock_(clock),
      surface_(metrics),
      caption_(layout::caption()),
      Tai(surface_, layout::tai()),
      Earth(surface_, layout::earth()),
      Time(surface_, layout::time()),
      Text1(surface_, layout::text1()),
      Start(surface_, layout::start()),
      Reset(surface_, layout::reset()),
      Command1(surface_, layout::command1()) {
    // The arrays must be filled before the loop below takes addresses of their elements, and in
    // list order, because the entries pick elements by index.
    fill(Toku, surface_, layout::toku());
    fill(Gas, surface_, layout::gas());
    fill(Sam, surface_, layout::sam());
    fill(Maru, surface_, layout::maru());
    fill(Batu, surface_, layout::batu());
    for (const layout::OrderEntry& entry : layout::drawingOrder()) {
        switch (entry.kind) {
            case layout::Drawn::Tai:
                order_.emplace_back(&Tai);
                break;
            case layout::Drawn::Gas:
                order_.emplace_back(&Gas[entry.index]);
                break;
            case layout::Drawn::Toku:
                order_.emplace_back(&Toku[entry.index]);
                break;
            case layout::Drawn::Sam:
                order_.emplace_back(&Sam[entry.index]);
                break;
            case layout::Drawn::Maru:
                order_.emplace_back(&Maru[entry.index]);
                break;
            case layout::Drawn::Batu:
                order_.emplace_back(&Batu[entry.index]);
                break;
            case layout::Drawn::Earth:
                order_.emplace_back(&Earth);
                break;
        }
    }
}

// Runs before any member is destroyed, while the controls still exist. A form closed through its
// host has had its timers retired already, so a second retire must stay harmless.
Form::~Form() {
    retireTimers();
}

SizeF Form::clientSize() {
    return {layout::kClientWidth, layout::kClientHeight};
}

Color Form::backColor() const {
    return layout::kBackColor;
}

Label* Form::labelAt(PointF twips) {
    for (const Drawable& item : order_) {
        // Shapes and lines are passed over, so a label lying behind a shape can still be hit.
        if (Label* const* label = std::get_if<Label*>(&item)) {
            if ((*label)->visible() && (*label)->rect().contains(twips)) {
                return *label;
            }
        }
    }
    return nullptr;
}

void Form::clickAt(PointF twips) {
    for (Button* button : {&Start, &Reset, &Command1}) {
        if (button->rect().contains(twips)) {
            button->click();
            return;
        }
    }
    // Text boxes go before labels because the two can overlap: in the layout, (3300, 2000) lies in
    // both Time and Toku[10], and Time takes it.
    for (const TextBox* box : {&Time, &Text1}) {
        if (box->visible() && box->rect().contains(twips)) {
            return;  // the text box takes the click: it only gets the focus
        }
    }
    if (Label* label = labelAt(twips)) {
        label->click();
    }
}

void Form::retireTimers() {
    for (Timer* timer : timers()) {
        timer->retire();
    }
}

// retireTimers reaches the timers only through this list, so a timer member left out of it would
// not be stopped with the others.
std::vector<Timer*> Form::timers() {
    return {&T01, &T02, &T03, &T11, &T12, &T13, &T21, &T22, &T23, &T31, &T32, &T33,     &T41,
            &T42, &T51, &T52, &T61, &T62, &T63, &T64, &T65, &T66, &T04, &Ca,  &Tenmetu, &Ed};
}

}  // namespace board
