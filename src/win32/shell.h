// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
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
// When the shell goes, requests not yet begun are dropped and the thread is
// joined once it has done with the one it is at; should that one never end
// (a handler that never answers), the thread is left to end with the
// program, holding nothing but the requests it shares with no one else.
class Win32Shell : public board::Shell {
  public:
    // Carries out one request on the shell's thread.
    using Execute = std::function<void(const std::wstring& target)>;

    Win32Shell();  // with ShellExecuteExW
    explicit Win32Shell(Execute execute,
                        std::chrono::milliseconds patienceAtEnd = std::chrono::seconds(2));
    ~Win32Shell() override;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;

    void open(const std::u16string& address) override;

    // ShellExecuteExW "open" of a target, waiting until the shell has done
    // with it, on a thread where COM is ready.
    static void executeWithTheShell(const std::wstring& target);

  private:
    // What the thread shares with the shell, kept alive by both.
    struct Requests {
        Execute execute;
        std::mutex mutex;
        std::condition_variable_any wake;
        std::deque<std::wstring> waiting;
        bool finished = false;
        std::condition_variable_any done;
    };
    static void run(const std::stop_token& stop, const std::shared_ptr<Requests>& requests);

    std::shared_ptr<Requests> requests_;
    std::chrono::milliseconds patienceAtEnd_;
    std::jthread worker_;
};

}  // namespace win32
