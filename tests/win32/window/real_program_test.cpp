/*
 * Copies the built program into a temporary folder, runs it there as a separate process and judges
 * it only from outside, by its window, its exit code and the files it leaves. The window is found
 * by polling with the process id, measured, then asked to close. The process handle stays open
 * until the exit code has been read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board_game.h"

// kelvora.exe itself, as a player starts it from its folder: its window
// comes up centred, titled, with the board's client area, and closing it
// from the frame ends the program at once, nothing saved.
namespace window_test {
namespace {

std::filesystem::path builtProgram() {
    // An absolute Unix path such as /b/kelvora.exe becomes Z:\b\kelvora.exe, Z: being Wine's usual
    // drive for the Unix root.
    std::wstring path = L"Z:" KELVORA_EXE_PATH;
    for (wchar_t& c : path) {
        c = c == L'/' ? L'\\' : c;
    }
    return path;
}

// Gives up with null after 600 tries 50 ms apart, about 30 seconds.
HWND awaitWindow(DWORD process) {
    // Polling for the window to appear; the game's own timers play no part.
    for (int i = 0; i < 600; ++i) {
        // The callback captures nothing, so that it converts to a plain function pointer; its
        // input and result travel through this struct.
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
    // CreateProcessW may write into its command line, hence a mutable string; the quotes keep a
    // path with spaces one argument.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, folder.path().c_str(), &startup, &started));
    const HWND window = awaitWindow(started.dwProcessId);
    // Not an ASSERT: the process must still be ended and its handles closed below.
    EXPECT_NE(window, nullptr) << "no window came up";
    if (window) {
        EXPECT_EQ(textOf(window), L"二酸化炭素");
        RECT client{}, frame{};
        GetClientRect(window, &client);
        GetWindowRect(window, &frame);
        EXPECT_EQ(client.right, 924);
        EXPECT_EQ(client.bottom, 645);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        // One pixel is allowed for an odd remainder: a 931 wide frame in 1920 leaves 494 and 495.
        EXPECT_LE(std::abs((frame.left - work.left) - (work.right - frame.right)), 1);
        EXPECT_LE(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)), 1);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const DWORD waited = WaitForSingleObject(started.hProcess, 20'000);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the program did not end";
    if (waited != WAIT_OBJECT_0) {
        // Termination is asynchronous, so a second wait follows.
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
