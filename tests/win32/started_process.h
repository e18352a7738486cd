// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "win32/handles.h"

// Starting the tests' helper programs under Wine.
namespace win32_test {

// Starts `command` with the inheritable handles given in `startup`. Under
// Wine a start now and then fails with ERROR_INTERNAL_ERROR: the new process
// ended before it began (Wine's own start-up, not the program); such a start
// is tried again, a few times, and said so. Null, with the reason added to
// the test's failures, otherwise.
inline win32::UniqueHandle startProcess(std::wstring command, STARTUPINFOW startup = {}) {
    constexpr int kTries = 3;
    startup.cb = sizeof startup;
    for (int attempt = 1;; ++attempt) {
        PROCESS_INFORMATION process{};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &process)) {
            CloseHandle(process.hThread);
            return win32::UniqueHandle(process.hProcess);
        }
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kTries) {
            ADD_FAILURE() << "the program did not start: error " << error << " at try " << attempt;
            return nullptr;
        }
        std::cout << "Wine did not start the program (error " << error << "), try " << attempt
                  << " of " << kTries << "\n";
    }
}

}  // namespace win32_test
