// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_dialogs.h"

#include "ranking/name_length.h"
#include "web/page_bridge.h"

namespace web {

// Opens dialogs on the page and holds each caller until its answer comes. Every dialog gets a
// fresh serial, and the caller then runs the page's loop while this method, given the page's
// events, stores an answer for the waiting predicate to match by serial. The loop has to be
// attached first, since without it a wait returns the default answer at once.
bool PageDialogs::take(const PageEvent& event) {
    if (event.kind != PageEventKind::DialogAnswer) {
        return false;
    }
    answer_ = Answer{static_cast<int>(event.x), event.value, event.text};
    return true;
}

PageDialogs::Answer PageDialogs::wait(int serial) {
    // Another dialog's answer cannot come while this one is on top; an
    // answer to an older one is dropped rather than taken for this one's.
    std::optional<Answer> mine;
    if (loop_ == nullptr) {
        return {};
    }
    loop_->runUntil([&] {
        if (answer_) {
            if (answer_->serial == serial) {
                mine = std::move(answer_);
            }
            // Needed after a match too, because a moved-from optional still holds a value and
            // would be taken for a new answer.
            answer_.reset();
        }
        return mine.has_value();
    });
    // Also reached without an answer, when the loop returns because the game has ended.
    kelvora_dialog_close(serial);
    return mine.value_or(Answer{});
}

int PageDialogs::message(const std::u16string& text, board::MessageButtons buttons,
                         const std::u16string& title) {
    const bool yesNo = buttons == board::MessageButtons::YesNo;
    // Counting starts at 1, so a default Answer's serial of 0 matches no dialog.
    const int serial = ++serial_;
    const PageDialogKind kind = yesNo ? PageDialogKind::Question : PageDialogKind::Message;
    kelvora_dialog_open(serial, static_cast<int>(kind), pageText(title), pageText(text), 0);
    const Answer answer = wait(serial);
    if (!yesNo) {
        return board::AnswerOk;
    }
    // Anything other than Yes, kNoAnswer included, counts as No.
    return answer.value == board::AnswerYes ? board::AnswerYes : board::AnswerNo;
}

std::u16string PageDialogs::input(const std::u16string& prompt, const std::u16string& title) {
    const int serial = ++serial_;
    kelvora_dialog_open(serial, static_cast<int>(PageDialogKind::NamePrompt), pageText(title),
                        pageText(prompt), static_cast<int>(ranking::kMaxNameUnits));
    const Answer answer = wait(serial);
    // Cancelling and confirming an empty name both give an empty string.
    return answer.value == board::AnswerOk ? answer.text : std::u16string();
}

}  // namespace web
