// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/shell.h"

#include <objbase.h>
#include <shellapi.h>

#include <utility>

#include "win32/wide.h"

namespace win32 {

Win32Shell::Win32Shell() : Win32Shell(executeWithTheShell) {}

Win32Shell::Win32Shell(Execute execute, std::chrono::milliseconds patienceAtEnd)
    : requests_(std::make_shared<Requests>()), patienceAtEnd_(patienceAtEnd) {
    requests_->execute = std::move(execute);
    worker_ =
        std::jthread([requests = requests_](const std::stop_token& stop) { run(stop, requests); });
}

Win32Shell::~Win32Shell() {
    worker_.request_stop();
    std::unique_lock lock(requests_->mutex);
    if (requests_->done.wait_for(lock, patienceAtEnd_, [this] { return requests_->finished; })) {
        lock.unlock();
        worker_.join();
    } else {
        lock.unlock();
        worker_.detach();
    }
}

void Win32Shell::open(const std::u16string& address) {
    {
        const std::lock_guard lock(requests_->mutex);
        requests_->waiting.push_back(wide(address));
    }
    requests_->wake.notify_one();
}

void Win32Shell::run(const std::stop_token& stop, const std::shared_ptr<Requests>& requests) {
    // The shell may hand the target to a COM extension, which needs COM,
    // single-threaded, on the thread that calls it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    for (;;) {
        std::wstring target;
        {
            std::unique_lock lock(requests->mutex);
            if (!requests->wake.wait(lock, stop, [&] { return !requests->waiting.empty(); }) ||
                stop.stop_requested()) {
                break;  // the shell goes: requests not yet begun go with it
            }
            target = std::move(requests->waiting.front());
            requests->waiting.pop_front();
        }
        requests->execute(target);
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    {
        const std::lock_guard lock(requests->mutex);
        requests->finished = true;
    }
    requests->done.notify_all();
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
