// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "scene/window_fit.h"
#include "support/win32/board_game.h"
#include "support/win32/window_place.h"

// kelvora.exe itself, as a player starts it from its folder: its window
// comes up centred, titled, with the board's client area, and closing it
// from the frame ends the program at once, nothing saved.
namespace window_test {
namespace {

std::filesystem::path builtProgram() {
    std::wstring path = L"Z:" KELVORA_EXE_PATH;
    for (wchar_t& c : path) {
        c = c == L'/' ? L'\\' : c;
    }
    return path;
}

// The DPI the system gives a program that is aware of it, as the game is.
UINT systemDpi() {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (const auto setContext = reinterpret_cast<SetContextFn>(
            reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")))) {
        setContext(reinterpret_cast<HANDLE>(-4));  // per monitor, version 2
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// Where the test script looks at the window as the window manager framed
// it: the window stays up until the script has seen it (the file it makes
// is there), for at most 20 s.
void awaitTheScriptsLook() {
    const char* seen = std::getenv("KELVORA_TEST_FRAME_SEEN");
    if (!seen) {
        return;
    }
    std::wstring path = L"Z:";
    for (const char* c = seen; *c; ++c) {
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    }
    for (int i = 0; i < 400 && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) {
        Sleep(50);  // the script polls the X server; nothing of the game's waits on this
    }
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the test script never saw the window framed";
}

HWND awaitWindow(DWORD process) {
    // Polling for the window to appear; the game's own timers play no part.
    for (int i = 0; i < 600; ++i) {
        struct Search {
            DWORD process;
            HWND found;
        } search{process, nullptr};
        EnumWindows(
            [](HWND candidate, LPARAM data) {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(candidate, &owner);
                if (owner == s->process && IsWindowVisible(candidate) &&
                    classOf(candidate) == L"KelvoraBoard") {
                    s->found = candidate;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            return search.found;
        }
        Sleep(50);
    }
    return nullptr;
}

TEST(RealProgram, OpensItsWindowCentredAndEndsWhenItIsClosed) {
    TemporaryFolder folder;
    const std::filesystem::path program = folder.path() / L"kelvora.exe";
    ASSERT_TRUE(CopyFileW(builtProgram().c_str(), program.c_str(), FALSE))
        << builtProgram().string();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, folder.path().c_str(), &startup, &started));
    const HWND window = awaitWindow(started.dwProcessId);
    EXPECT_NE(window, nullptr) << "no window came up";
    if (window) {
        EXPECT_EQ(windowText(window), L"二酸化炭素");
        RECT client{}, frame{};
        GetClientRect(window, &client);
        GetWindowRect(window, &frame);
        // 924 x 645 of the board's pixels at the scale of the system's DPI
        // (runs of their own set it to 120 and 144 and say so).
        const UINT dpi = systemDpi();
        if (const char* expected = std::getenv("KELVORA_TEST_DPI")) {
            EXPECT_EQ(dpi, static_cast<UINT>(std::atoi(expected)));
        }
        // Shown smaller where the monitor's area for windows cannot hold it.
        const RECT area = workAreaOf(window);
        const double ratio = dpi / 96.0;
        const double fit = scene::windowFit(
            {{static_cast<int>(area.right - area.left), static_cast<int>(area.bottom - area.top)},
             {static_cast<int>(frame.right - frame.left - client.right),
              static_cast<int>(frame.bottom - frame.top - client.bottom)}},
            ratio);
        if (const char* expected = std::getenv("KELVORA_TEST_FIT")) {
            EXPECT_EQ(std::lround(fit * 100), std::atoi(expected));
        }
        EXPECT_EQ(client.right, std::lround(924 * ratio * fit));
        EXPECT_EQ(client.bottom, std::lround(645 * ratio * fit));
        EXPECT_GE(frame.left, area.left);
        EXPECT_GE(frame.top, area.top);
        EXPECT_LE(frame.right, area.right);
        EXPECT_LE(frame.bottom, area.bottom);
        EXPECT_TRUE(centredInItsWorkArea(window, frame));
        awaitTheScriptsLook();
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const DWORD waited = WaitForSingleObject(started.hProcess, 20'000);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the program did not end";
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(started.hProcess, 1);
        WaitForSingleObject(started.hProcess, 5'000);
    }
    DWORD code = 1;
    GetExitCodeProcess(started.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / L"RankingData.dat"));
}

}  // namespace
}  // namespace window_test
