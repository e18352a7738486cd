// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/clock.h"
#include "board/form.h"
#include "board/services.h"

namespace board {

// Holds the window's current form and everything that comes to it from
// outside: clock ticks, clicks and typing. Each outside event is one dispatch;
// a form closed during a dispatch stops its timers at once but is destroyed
// only when the outermost dispatch returns, so the handler that closed it can
// finish. While a modal dialog is open the window takes no clicks or typing;
// its timers run on.
class FormHost {
  public:
    FormHost(Clock& clock, const TextMetrics& metrics);
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;
    ~FormHost();

    Clock& clock() { return clock_; }
    // What every form it opens measures its captions with.
    const TextMetrics& metrics() const { return metrics_; }

    // The open form, or null while the window is closed.
    Form* form() { return form_.get(); }
    bool isOpen() const { return form_ != nullptr; }
    // Counts the forms built so far, so a handler can tell after a dialog
    // whether the form it started in is still the one shown.
    std::uint64_t generation() const { return generation_; }

    // Builds a fresh form from the layout (closing the old one, if any).
    Form& open();
    // Closes the form: its timers stop now, its controls go after the
    // outermost dispatch returns.
    void close();

    // Outside events.
    void advanceTo(Clock::Ms target);
    void clickAt(PointF twips);
    void clickButton(Button Form::*button);
    void typeText(const std::u16string& text);  // the player edits the time box

    // Runs any outside event as one dispatch.
    void dispatch(const std::function<void()>& event);

    // Modal dialogs: while one is open, clicks and typing are refused.
    bool modal() const { return modalDepth_ > 0; }
    class ModalScope {
      public:
        explicit ModalScope(FormHost& host) : host_(host) { ++host_.modalDepth_; }
        ~ModalScope() { --host_.modalDepth_; }
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

      private:
        FormHost& host_;
    };

    // A new form was opened (the front end binds its widgets to it).
    std::function<void(Form&)> onOpened;
    // The window was closed and not shown again by the end of the dispatch
    // that closed it: the program ends.
    std::function<void()> onClosedForGood;

  private:
    void retire();
    void bury();

    Clock& clock_;
    const TextMetrics& metrics_;
    std::unique_ptr<Form> form_;
    std::vector<std::unique_ptr<Form>> closed_;
    std::uint64_t generation_ = 0;
    int depth_ = 0;
    int modalDepth_ = 0;
    bool closedDuringDispatch_ = false;
};

// The game's dialogs as the window shows them: modal to the window.
class ModalDialogs : public Dialogs {
  public:
    ModalDialogs(FormHost& host, Dialogs& dialogs) : host_(host), dialogs_(dialogs) {}
    int message(const std::u16string& text, MessageButtons buttons,
                const std::u16string& title) override;
    std::u16string input(const std::u16string& prompt, const std::u16string& title) override;

  private:
    FormHost& host_;
    Dialogs& dialogs_;
};

}  // namespace board
