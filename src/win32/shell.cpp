// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/shell.h"

#include <objbase.h>
#include <shellapi.h>

#include "win32/wide.h"

namespace win32 {

void Win32Shell::open(const std::u16string& address) {
    // The shell may hand the address to a COM extension, which needs COM on
    // this thread; initialised here unless the program already has it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring target = wide(address);
    ShellExecuteW(owner_ ? owner_() : nullptr, L"open", target.c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
}

}  // namespace win32
