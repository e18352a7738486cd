// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialog_thread.h"

namespace win32 {
namespace {

// How often a dialog is told again to close while the program quits: the
// dialog may not have been made yet when the quit comes.
constexpr DWORD kAnswerAgainMs = 5;

}  // namespace

// asked_ and answered_ reset themselves, so each signal releases one wait; quit_ stays set. If an
// event could not be made, no thread starts and run() shows dialogs itself.
DialogThread::DialogThread()
    : asked_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      answered_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      quit_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (asked_ && answered_ && quit_) {
        thread_ = std::thread([this] { serve(); });
    }
}

DialogThread::~DialogThread() {
    if (thread_.joinable()) {
        // Must come before the join, which would otherwise wait forever on serve().
        SetEvent(quit_.get());
        thread_.join();
    }
}

INT_PTR DialogThread::run(const std::function<INT_PTR()>& show, int cancelId) {
    // A nested call cannot be handed over, as the dialog thread is still inside the first show.
    if (busy_ || !thread_.joinable()) {
        return show();
    }
    busy_ = true;
    // Set before the signal, so serve() finds it. The pointer stays valid because run() does not
    // return before the answer.
    show_ = &show;
    SetEvent(asked_.get());
    bool quitting = false;
    WPARAM quitCode = 0;
    const HANDLE answered = answered_.get();
    for (;;) {
        // MWMO_INPUTAVAILABLE also wakes for messages already seen but still queued.
        const DWORD woke = MsgWaitForMultipleObjectsEx(
            1, &answered, quitting ? kAnswerAgainMs : INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) {
            break;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitting = true;
                quitCode = message.wParam;
                // The loop goes on after WM_QUIT, since the dialog thread is still using show.
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (quitting) {
            answerOpenDialogs(cancelId);
        }
    }
    show_ = nullptr;
    busy_ = false;
    if (quitting) {
        // The quit was taken off the queue here, so the caller's own message loop needs it again.
        PostQuitMessage(static_cast<int>(quitCode));
        return cancelId;
    }
    return result_;
}

void DialogThread::serve() {
    threadId_ = GetCurrentThreadId();
    const HANDLE waitFor[] = {quit_.get(), asked_.get()};
    // Index 1 is asked_. If both are set, the lower index, quit_, is reported and the loop ends.
    while (WaitForMultipleObjects(2, waitFor, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        result_ = (*show_)();
        SetEvent(answered_.get());
    }
}

// Presses `id` on every dialog the thread has open, as its button would.
void DialogThread::answerOpenDialogs(int id) const {
    EnumThreadWindows(
        threadId_,
        [](HWND dialog, LPARAM command) {
            // Posted rather than sent, so this thread does not block on the dialog's.
            PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
            return TRUE;
        },
        static_cast<LPARAM>(MAKEWPARAM(id, BN_CLICKED)));
}

}  // namespace win32
