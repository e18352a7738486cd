// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/form_host.h"

namespace board {

FormHost::FormHost(Clock& clock, const TextMetrics& metrics) : clock_(clock), metrics_(metrics) {}

FormHost::~FormHost() {
    if (form_) {
        form_->retireTimers();
    }
}

Form& FormHost::open() {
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

void FormHost::close() {
    dispatch([&] { retire(); });
}

void FormHost::retire() {
    if (form_) {
        form_->retireTimers();
        closed_.push_back(std::move(form_));
        closedDuringDispatch_ = true;
    }
}

void FormHost::dispatch(const std::function<void()>& event) {
    ++depth_;
    event();
    if (--depth_ == 0) {
        bury();
    }
}

void FormHost::bury() {
    closed_.clear();
    const bool ended = closedDuringDispatch_ && !form_;
    closedDuringDispatch_ = false;
    if (ended && onClosedForGood) {
        onClosedForGood();
    }
}

void FormHost::advanceTo(Clock::Ms target) {
    dispatch([&] { clock_.advanceTo(target); });
}

void FormHost::clickAt(PointF twips) {
    if (form_ && !modal()) {
        dispatch([&] { form_->clickAt(twips); });
    }
}

void FormHost::clickButton(Button Form::*button) {
    if (form_ && !modal()) {
        dispatch([&] { ((*form_).*button).click(); });
    }
}

void FormHost::typeText(const std::u16string& text) {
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
    FormHost::ModalScope scope(host_);
    return dialogs_.message(text, buttons, title);
}

std::u16string ModalDialogs::input(const std::u16string& prompt, const std::u16string& title) {
    if (!host_.isOpen()) {
        return {};
    }
    FormHost::ModalScope scope(host_);
    return dialogs_.input(prompt, title);
}

}  // namespace board
