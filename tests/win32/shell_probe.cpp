// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <shellapi.h>

#include <string>

// Started by the shell test, and so that starting it opens no console a
// windows program. Started with a file, as the program the shell opens a
// page with, it leaves "<file>.opened" beside that file, holding the path
// exactly as it was handed over: found at all only if the shell named the
// real file. Started by itself, it leaves "opened.txt" beside itself, holding
// the folder it was started from.
namespace {

bool leave(const std::wstring& marker, const std::wstring& text) {
    HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool whole =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written,
                  nullptr) != 0;
    CloseHandle(file);
    return whole;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments != nullptr && count >= 2) {
        const std::wstring given = arguments[1];
        LocalFree(arguments);
        return leave(given + L".opened", given) ? 0 : 1;
    }
    LocalFree(arguments);
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\'));
    return leave(folder + L"\\opened.txt", folder) ? 0 : 1;
}
