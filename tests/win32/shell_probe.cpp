// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <string>

// Started by the shell test: leaves "opened.txt" beside itself, holding the
// folder it was started from, to show that the shell found it by its name. A
// windows program, so that starting it opens no console.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
    HANDLE marker = CreateFileW((folder + L"\\opened.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    WriteFile(marker, folder.data(), static_cast<DWORD>(folder.size() * sizeof(wchar_t)), &written,
              nullptr);
    CloseHandle(marker);
    return 0;
}
