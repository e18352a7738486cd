// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/shell.h"

#include <objbase.h>
#include <shellapi.h>

#include <utility>

#include "win32/wide.h"

namespace win32 {

Win32Shell::Win32Shell() : Win32Shell(executeWithTheShell) {}

Win32Shell::Win32Shell(Execute execute)
    : execute_(std::move(execute)), worker_([this](const std::stop_token& stop) { run(stop); }) {}

void Win32Shell::open(const std::u16string& address) {
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(wide(address));
    }
    wake_.notify_one();
}

void Win32Shell::run(const std::stop_token& stop) {
    // The shell may hand the target to a COM extension, which needs COM,
    // single-threaded, on the thread that calls it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    for (;;) {
        std::wstring target;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !waiting_.empty(); }) ||
                stop.stop_requested()) {
                break;  // the shell goes: requests not yet begun go with it
            }
            target = std::move(waiting_.front());
            waiting_.pop_front();
        }
        execute_(target);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
}

void Win32Shell::executeWithTheShell(const std::wstring& target) {
    // No owner window: one of another thread would tie the two threads'
    // input together while the shell shows anything. What the shell shows
    // of its own (no program for the file, say) still shows.
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOASYNC;
    execute.lpVerb = L"open";
    execute.lpFile = target.c_str();
    execute.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&execute);
}

}  // namespace win32
