// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_dialogs.h"

#include <emscripten.h>

#include "ranking/name_length.h"

namespace {

// kind: 0 a message with OK, 1 the Yes/No question, 2 the name prompt.
EM_JS(void, jsOpenDialog,
      (int serial, int kind, const char16_t* title, int titleLength, const char16_t* text,
       int textLength, int maxName),
      {
          Kelvora.dialogs.open(serial, kind, Kelvora.textOf(HEAPU16, title, titleLength),
                               Kelvora.textOf(HEAPU16, text, textLength), maxName);
      });
EM_JS(void, jsCloseDialog, (int serial), { Kelvora.dialogs.close(serial); });

constexpr int kMessage = 0;
constexpr int kQuestion = 1;
constexpr int kNamePrompt = 2;

}  // namespace

namespace web {

bool PageDialogs::take(const PageEvent& event) {
    // False leaves any other kind of event to the caller, untouched.
    if (event.kind != PageEventKind::DialogAnswer) {
        return false;
    }
    // The page sends the serial of the answered dialog in x, and the button pressed in value.
    answer_ = Answer{static_cast<int>(event.x), event.value, event.text};
    return true;
}

PageDialogs::Answer PageDialogs::wait(int serial) {
    // Another dialog's answer cannot come while this one is on top; an
    // answer to an older one is dropped rather than taken for this one's.
    std::optional<Answer> mine;
    // Without an attached loop nothing could bring an answer, so the empty one is returned.
    if (loop_ == nullptr) {
        return {};
    }
    // The loop asks this before each event it takes. When take() has stored an answer, the next
    // check moves it out and ends the run.
    loop_->runUntil([&] {
        if (answer_) {
            if (answer_->serial == serial) {
                mine = std::move(answer_);
            }
            // Needed after the move too: a moved-from optional still holds a value and would look
            // like a new answer.
            answer_.reset();
        }
        return mine.has_value();
    });
    // Reached without an answer as well, when the game ends while the dialog is open.
    jsCloseDialog(serial);
    return mine.value_or(Answer{});
}

int PageDialogs::message(const std::u16string& text, board::MessageButtons buttons,
                         const std::u16string& title) {
    const bool yesNo = buttons == board::MessageButtons::YesNo;
    // Kept in a local because a tick run during the wait may open another dialog and raise
    // serial_.
    const int serial = ++serial_;
    jsOpenDialog(serial, yesNo ? kQuestion : kMessage, title.data(), static_cast<int>(title.size()),
                 text.data(), static_cast<int>(text.size()), 0);
    const Answer answer = wait(serial);
    if (!yesNo) {
        return board::AnswerOk;
    }
    // Any value other than AnswerYes counts as No.
    return answer.value == board::AnswerYes ? board::AnswerYes : board::AnswerNo;
}

std::u16string PageDialogs::input(const std::u16string& prompt, const std::u16string& title) {
    const int serial = ++serial_;
    jsOpenDialog(serial, kNamePrompt, title.data(), static_cast<int>(title.size()), prompt.data(),
                 static_cast<int>(prompt.size()), static_cast<int>(ranking::kMaxNameUnits));
    const Answer answer = wait(serial);
    // A cancelled prompt and an empty name confirmed with OK both come back as an empty string.
    return answer.value == board::AnswerOk ? answer.text : std::u16string();
}

}  // namespace web
