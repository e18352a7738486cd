// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "win32/handles.h"

namespace win32 {

// Shows the game's dialogs from a thread of their own. The window's thread
// hands a dialog over and goes on handling its own messages until the dialog
// is answered, so that the game's timers tick on while the dialog's window is
// being made (under Wine a message box keeps its thread busy for 15 to 60 ms
// before its loop turns) as well as while it is open. The dialog, owned by the
// game window, disables it as any modal dialog does and gives it back the
// activation when it closes.
class DialogThread {
  public:
    DialogThread();
    ~DialogThread();
    DialogThread(const DialogThread&) = delete;
    DialogThread& operator=(const DialogThread&) = delete;

    // Runs `show` on the dialog thread and returns what it returned, while
    // the calling thread dispatches its messages. When the calling thread is
    // told to quit meanwhile (WM_QUIT), the open dialog is answered with
    // `cancelId` as if that button were pressed, `cancelId` is returned and
    // the quit is posted again. Called again from a handler while a dialog is
    // open, or with no thread, `show` runs on the calling thread.
    INT_PTR run(const std::function<INT_PTR()>& show, int cancelId);

  private:
    void serve();
    void answerOpenDialogs(int id) const;

    UniqueHandle asked_;     // a dialog was handed over
    UniqueHandle answered_;  // and has returned
    UniqueHandle quit_;
    const std::function<INT_PTR()>* show_ = nullptr;  // set between asked_ and answered_
    INT_PTR result_ = 0;
    std::atomic<DWORD> threadId_{0};
    bool busy_ = false;
    std::thread thread_;
};

}  // namespace win32
