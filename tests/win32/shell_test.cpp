// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/shell.h"

#include <windows.h>

#include <objbase.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/home_page.h"
#include "support/text.h"
#include "win32/handles.h"

namespace {

namespace fs = std::filesystem;

fs::path programFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path();
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits for a file that the started program leaves: the started program's
// own time, not a game timer.
bool appears(const fs::path& file) {
    for (int i = 0; i < 2000 && !fs::exists(file); ++i) {
        Sleep(10);
    }
    if (!fs::exists(file)) {
        return false;
    }
    // Whole once the program that writes it has let go of it.
    for (int i = 0; i < 500; ++i) {
        const win32::UniqueHandle whole = win32::ownFile(CreateFileW(
            file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (whole) {
            return true;
        }
        Sleep(10);
    }
    return false;
}

// The test's own program for pages (.html) in the registry of this Wine
// session, as a browser registers itself; put back as it was afterwards.
class PageProgram {
  public:
    explicit PageProgram(const fs::path& program) {
        const std::wstring command = L"\"" + program.wstring() + L"\" \"%1\"";
        saved_ = value(L".html");
        ok_ = set(L".html", L"Kelvora.TestPage") &&
              set(L"Kelvora.TestPage\\shell\\open\\command", command);
    }
    ~PageProgram() {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Kelvora.TestPage");
        if (saved_) {
            set(L".html", *saved_);
        } else {
            RegDeleteTreeW(HKEY_CLASSES_ROOT, L".html");
        }
    }
    PageProgram(const PageProgram&) = delete;
    PageProgram& operator=(const PageProgram&) = delete;

    bool ok() const { return ok_; }

  private:
    static bool set(const wchar_t* key, const std::wstring& text) {
        HKEY opened = nullptr;
        if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                            nullptr) != ERROR_SUCCESS) {
            return false;
        }
        const LONG result =
            RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(opened);
        return result == ERROR_SUCCESS;
    }
    static std::optional<std::wstring> value(const wchar_t* key) {
        wchar_t text[512];
        DWORD size = sizeof text;
        if (RegGetValueW(HKEY_CLASSES_ROOT, key, nullptr, RRF_RT_REG_SZ, nullptr, text, &size) !=
            ERROR_SUCCESS) {
            return std::nullopt;
        }
        return std::wstring(text);
    }

    std::optional<std::wstring> saved_;
    bool ok_ = false;
};

// "HP" from a game whose folder has a Japanese name, or a character beyond
// the basic plane: the shell is handed what the game really sends, and the
// program it starts for the page is handed the real page.
TEST(Win32Shell, OpensTheHomePageBesideAGameInAFolderOfAnyName) {
    const fs::path base =
        fs::temp_directory_path() / (L"kelvora-shell-" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(base);
    const PageProgram pages(programFolder() / L"kelvora_shell_probe.exe");
    ASSERT_TRUE(pages.ok());
    const std::wstring folders[] = {L"Users\\太郎\\Downloads\\Kelvora", L"\U00020BB7野 ホーム 100%",
                                    L"ゲーム\\#1 & ü"};
    for (const std::wstring& name : folders) {
        const fs::path game = base / name;
        fs::create_directories(game / L"home");
        const std::string page = "<title>Kelvora</title>";
        std::ofstream(game / L"home" / L"index.html", std::ios::binary) << page;

        const std::u16string sent = game::homePageAddress(game);
        win32::Win32Shell shell;
        shell.open(sent);
        const fs::path marker = game / L"home" / L"index.html.opened";
        ASSERT_TRUE(appears(marker)) << testing_support::utf8(sent);
        const std::string bytes = bytesOf(marker);
        const fs::path received(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()),
                                             bytes.size() / sizeof(wchar_t)));
        std::cout << "sent     " << testing_support::utf8(sent) << "\nreceived "
                  << testing_support::utf8(received.u16string()) << "\n";
        EXPECT_TRUE(fs::equivalent(received, game / L"home" / L"index.html"));
        EXPECT_EQ(bytesOf(received), page);
    }
    std::error_code ignored;
    fs::remove_all(base, ignored);
}

// A program the shell starts by its path, from a folder with a Japanese name.
TEST(Win32Shell, StartsAProgramInAFolderWithAJapaneseName) {
    const fs::path folder =
        fs::temp_directory_path() / (L"ホーム ページ " + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path page = folder / L"kelvora_shell_probe.exe";
    fs::copy_file(programFolder() / L"kelvora_shell_probe.exe", page);
    win32::Win32Shell shell;
    shell.open(page.u16string());
    const fs::path marker = folder / L"opened.txt";
    ASSERT_TRUE(appears(marker));
    const std::string bytes = bytesOf(marker);
    const std::wstring startedIn(reinterpret_cast<const wchar_t*>(bytes.data()),
                                 bytes.size() / sizeof(wchar_t));
    EXPECT_TRUE(fs::equivalent(startedIn, folder));
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// open() returns while the shell is still at a request, and requests are
// carried out in turn, on one thread where COM is ready for the shell.
TEST(Win32Shell, ASlowShellHoldsNothingAndTakesTheRequestsInTurn) {
    const win32::UniqueHandle started(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const win32::UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::vector<std::wstring> done;
    std::vector<HRESULT> com;
    std::vector<DWORD> threads;
    {
        win32::Win32Shell shell([&](const std::wstring& target) {
            // COM is ready, single-threaded: asking again says so.
            const HRESULT again = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            com.push_back(again);
            if (SUCCEEDED(again)) {
                CoUninitialize();
            }
            threads.push_back(GetCurrentThreadId());
            SetEvent(started.get());
            WaitForSingleObject(release.get(), INFINITE);
            done.push_back(target);
        });
        shell.open(u"C:\\ゲーム\\home\\index.html");
        shell.open(u"https://kelvora.invalid/");
        ASSERT_EQ(WaitForSingleObject(started.get(), 20'000), WAIT_OBJECT_0);
        EXPECT_TRUE(done.empty());  // both calls came back with the shell still at work
        SetEvent(release.get());
        // The shell's end waits for its thread, which takes the second
        // request first: a request may be cut short only before it begins.
    }
    ASSERT_GE(done.size(), 1u);
    EXPECT_EQ(done[0], L"C:\\ゲーム\\home\\index.html");
    if (done.size() == 2) {
        EXPECT_EQ(done[1], L"https://kelvora.invalid/");
    }
    for (const HRESULT result : com) {
        EXPECT_EQ(result, S_FALSE);
    }
    for (const DWORD thread : threads) {
        EXPECT_NE(thread, GetCurrentThreadId());
        EXPECT_EQ(thread, threads.front());
    }
}

// A shell call that never comes back (a handler that never answers) does
// not keep the game from ending: the shell goes after its patience, and its
// thread, touching only what it owns, finishes whenever the call does.
TEST(Win32Shell, AShellCallThatNeverEndsDoesNotHoldTheEnd) {
    struct Call {
        win32::UniqueHandle started{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        win32::UniqueHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        win32::UniqueHandle ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    };
    const auto call = std::make_shared<Call>();
    {
        win32::Win32Shell shell(
            [call](const std::wstring&) {
                SetEvent(call->started.get());
                WaitForSingleObject(call->release.get(), INFINITE);
                SetEvent(call->ended.get());
            },
            std::chrono::milliseconds(50));
        shell.open(u"https://kelvora.invalid/");
        ASSERT_EQ(WaitForSingleObject(call->started.get(), 20'000), WAIT_OBJECT_0);
    }  // gone with the call still at work
    EXPECT_EQ(WaitForSingleObject(call->ended.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(call->release.get());
    EXPECT_EQ(WaitForSingleObject(call->ended.get(), 20'000), WAIT_OBJECT_0);
}

}  // namespace
