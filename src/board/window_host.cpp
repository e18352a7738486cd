// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/window_host.h"

namespace board {

WindowHost::WindowHost(Clock& clock, const TextMetrics& metrics)
    : clock_(clock), metrics_(metrics) {}

WindowHost::~WindowHost() {
    if (form_) {
        form_->retireTimers();
    }
}

Form& WindowHost::open() {
    dispatch([&] {
        retire();
        form_ = std::make_unique<Form>(clock_, metrics_);
        ++generation_;
        if (onOpened) {
            onOpened(*form_);
        }
    });
    return *form_;
}

void WindowHost::close() {
    dispatch([&] { retire(); });
}

void WindowHost::retire() {
    if (form_) {
        form_->retireTimers();
        closed_.push_back(std::move(form_));
        closedDuringDispatch_ = true;
    }
}

void WindowHost::dispatch(const std::function<void()>& event) {
    ++depth_;
    event();
    if (--depth_ == 0) {
        bury();
    }
}

void WindowHost::bury() {
    closed_.clear();
    const bool ended = closedDuringDispatch_ && !form_;
    closedDuringDispatch_ = false;
    if (ended && onClosedForGood) {
        onClosedForGood();
    }
}

void WindowHost::advanceTo(Clock::Ms target) {
    dispatch([&] { clock_.advanceTo(target); });
}

void WindowHost::clickAt(PointF twips) {
    if (form_ && !modal()) {
        dispatch([&] { form_->clickAt(twips); });
    }
}

void WindowHost::clickButton(Button Form::*button) {
    if (form_ && !modal()) {
        dispatch([&] { ((*form_).*button).click(); });
    }
}

void WindowHost::typeText(const std::u16string& text) {
    if (form_ && !modal()) {
        dispatch([&] { form_->Time.setText(text); });
    }
}

// Once the window has been closed (from its frame, while an earlier dialog was
// open), a handler that is still unwinding gets its answer at once: OK, No or
// Cancel, with nothing shown over a window that is gone.
int ModalDialogs::message(const std::u16string& text, MessageButtons buttons,
                          const std::u16string& title) {
    if (!host_.isOpen()) {
        return buttons == MessageButtons::Ok ? AnswerOk : AnswerNo;
    }
    WindowHost::ModalScope scope(host_);
    return dialogs_.message(text, buttons, title);
}

std::u16string ModalDialogs::input(const std::u16string& prompt, const std::u16string& title) {
    if (!host_.isOpen()) {
        return {};
    }
    WindowHost::ModalScope scope(host_);
    return dialogs_.input(prompt, title);
}

}  // namespace board
