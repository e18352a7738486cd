// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "board/services.h"

namespace win32 {

// Opens the home page (a file beside the program, given by its path, or a
// web address) with the program Windows associates with it: ShellExecuteExW
// with "open", the Unicode call, handed the path itself, so that a folder of
// any name works. The shell may take its time (a browser that starts, a
// handler that asks something): every request is carried out on a thread of
// the shell's own, with COM made ready there, and open() returns at once.
// That thread ends with the shell, after the request it is carrying out;
// requests not yet begun by then are dropped.
class Win32Shell : public board::Shell {
  public:
    // Carries out one request on the shell's thread.
    using Execute = std::function<void(const std::wstring& target)>;

    Win32Shell();  // with ShellExecuteExW
    explicit Win32Shell(Execute execute);
    ~Win32Shell() override = default;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;

    void open(const std::u16string& address) override;

    // ShellExecuteExW "open" of a target, waiting until the shell has done
    // with it, on a thread where COM is ready.
    static void executeWithTheShell(const std::wstring& target);

  private:
    void run(const std::stop_token& stop);

    Execute execute_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::wstring> waiting_;
    std::jthread worker_;  // last: stopped and joined before the rest goes
};

}  // namespace win32
