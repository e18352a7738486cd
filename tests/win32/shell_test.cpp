// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/shell.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path programFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path();
}

// The home page lies beside the program, in a folder that may have any name:
// the shell is given it in Unicode. A small program stands in for the page,
// so that opening it shows without a browser.
TEST(Win32Shell, OpensWhatIsInAFolderWithAJapaneseName) {
    const fs::path folder =
        fs::temp_directory_path() / (L"ホーム ページ " + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path page = folder / L"kelvora_shell_probe.exe";
    fs::copy_file(programFolder() / L"kelvora_shell_probe.exe", page);

    win32::Win32Shell shell([] { return static_cast<HWND>(nullptr); });
    shell.open(page.u16string());

    const fs::path marker = folder / L"opened.txt";
    for (int i = 0; i < 1000 && !fs::exists(marker); ++i) {
        Sleep(10);  // the started program's own time, not a game timer
    }
    ASSERT_TRUE(fs::exists(marker));
    Sleep(100);  // let it finish writing and exit before the folder goes
    std::ifstream in(marker, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    in.close();
    const std::wstring startedIn(reinterpret_cast<const wchar_t*>(bytes.data()),
                                 bytes.size() / sizeof(wchar_t));
    EXPECT_TRUE(fs::equivalent(startedIn, folder));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
