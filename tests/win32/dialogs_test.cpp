// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialogs.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/clock.h"
#include "support/win32/owned_dialog.h"
#include "win32/fonts.h"
#include "win32/realtime_driver.h"

// The game's dialogs, really shown (under Wine, on the test script's virtual
// display) and answered through their controls by a robot on another thread,
// the way a player's keys and clicks reach them.
namespace {

const std::u16string kTitle = u"二酸化炭素";

constexpr UINT kMarker = WM_APP + 20;

// The game window stand-in: it counts the markers posted to it and hands
// the real-time driver its wake-ups.
struct Owner {
    std::atomic<int> markers{0};
    win32::RealTimeDriver* driver = nullptr;
};

LRESULT CALLBACK ownerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner && message == kMarker) {
        ++owner->markers;
        return 0;
    }
    if (owner && owner->driver && message == win32::RealTimeDriver::kWakeMessage) {
        owner->driver->wake();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

using owned_dialog::classOf;

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

class DialogsTest : public testing::Test {
  protected:
    void SetUp() override {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ownerProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KelvoraDialogsTestOwner";
        RegisterClassW(&windowClass);
        window_ =
            CreateWindowExW(0, windowClass.lpszClassName, L"二酸化炭素", WS_OVERLAPPEDWINDOW, 100,
                            100, 300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(window_, nullptr) << "the dialog tests need a display (scripts/test gives one)";
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner_));
        ShowWindow(window_, SW_SHOW);
    }
    void TearDown() override {
        if (robot_.joinable()) {
            robot_.join();
        }
        DestroyWindow(window_);
    }

    // Runs `act` on a robot thread once the window's dialog is up.
    void whenShown(std::function<void(HWND dialog)> act) {
        robot_ = std::thread([this, act = std::move(act)] {
            const HWND dialog = awaitDialog();
            ASSERT_NE(dialog, nullptr) << "no dialog came up";
            act(dialog);
        });
    }

    // The visible dialog owned by the window, waited for (10 ms a try).
    HWND awaitDialog(int tries = 1000) const {
        for (int i = 0; i < tries; ++i) {
            if (const HWND found = owned_dialog::find(window_)) {
                return found;
            }
            Sleep(10);
        }
        return nullptr;
    }

    // The control with the keyboard focus on the dialog's thread.
    static HWND focusOn(HWND dialog) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
        return info.hwndFocus;
    }

    static void key(HWND target, WPARAM virtualKey) {
        PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
    }

    // As the game does before any dialog: the embedded faces where Windows
    // lacks them (here Wine sees none of Linux's fonts).
    win32::Fonts fonts_{GetModuleHandleW(nullptr)};
    // Presses `button` on the window's dialog until the call that shows it
    // has returned: a box closed and shown again (as Wine does on Escape)
    // may be found while still on its way out, where a press is lost.
    void pressUntilAnswered(int button) {
        for (int i = 0; i < 50 && !answered_; ++i) {
            if (const HWND box = awaitDialog(20)) {
                PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
            }
            for (int wait = 0; wait < 20 && !answered_; ++wait) {
                Sleep(10);
            }
        }
    }

    HWND window_ = nullptr;
    std::atomic<bool> answered_{false};
    Owner owner_;
    std::thread robot_;
};

TEST_F(DialogsTest, AMessageIsTitledWithoutAnIconModalAndClosedByOk) {
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    whenShown([this](HWND box) {
        EXPECT_EQ(textOf(box), L"二酸化炭素");
        EXPECT_FALSE(IsWindowEnabled(window_));  // modal to the game window
        bool text = false;
        for (HWND child : childrenOf(box)) {
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if (classOf(child) == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
                EXPECT_EQ(SendMessageW(child, STM_GETICON, 0, 0), 0) << "an icon is shown";
            }
            text = text || textOf(child) == L"得点は 5点でした。";
        }
        EXPECT_TRUE(text);
        EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
        EXPECT_EQ(GetDlgItem(box, IDYES), nullptr);
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialogs.message(u"得点は 5点でした。", board::MessageButtons::Ok, kTitle),
              board::AnswerOk);
    EXPECT_TRUE(IsWindowEnabled(window_));
}

struct QuestionCase {
    int button;
    int answer;
};

// The continue question: Escape and the close box give no answer (Windows
// ignores them; Wine closes the box, and the question comes back); only Yes
// (6) or No (7) does.
TEST_F(DialogsTest, TheQuestionIgnoresEscapeAndTheCloseBoxAndAnswersYesOrNo) {
    const QuestionCase cases[] = {{IDYES, board::AnswerYes}, {IDNO, board::AnswerNo}};
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    for (const QuestionCase& c : cases) {
        answered_ = false;
        whenShown([this, c](HWND box) {
            EXPECT_EQ(textOf(box), L"二酸化炭素");
            EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
            const std::function<void(HWND)> attempts[] = {
                [](HWND shown) { key(focusOn(shown), VK_ESCAPE); },
                [](HWND shown) { PostMessageW(shown, WM_SYSCOMMAND, SC_CLOSE, 0); },
                [](HWND shown) { PostMessageW(shown, WM_CLOSE, 0, 0); },
            };
            for (const auto& attempt : attempts) {
                attempt(box);
                owned_dialog::settle(box, 2);
                box = awaitDialog();
                if (!box) {
                    ADD_FAILURE() << "closed other than by Yes or No";
                    break;
                }
            }
            pressUntilAnswered(c.button);
        });
        EXPECT_EQ(dialogs.message(u"もう一度？", board::MessageButtons::YesNo, kTitle), c.answer);
        answered_ = true;
        robot_.join();
    }
}

enum class Ending { Enter, OkButton, Escape, CloseBox, CancelButton };

struct PromptCase {
    std::wstring typed;
    Ending ending;
    std::u16string name;
};

TEST_F(DialogsTest, TheNamePromptGivesTheTypedNameOnOkAndTheEmptyNameOnCancel) {
    const PromptCase cases[] = {
        {L"たろう", Ending::Enter, u"たろう"}, {L"はなこ", Ending::OkButton, u"はなこ"},
        {L"x", Ending::Escape, u""},           {L"x", Ending::CloseBox, u""},
        {L"x", Ending::CancelButton, u""},     {L"", Ending::Enter, u""},
        {L"a b", Ending::OkButton, u"a b"},  // kept as typed
    };
    const std::u16string prompt = u"第 3 位です。\r\n名前を入力してください。";
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        whenShown([this, c](HWND dialog) {
            EXPECT_EQ(textOf(dialog), L"二酸化炭素");
            EXPECT_FALSE(IsWindowEnabled(window_));
            EXPECT_EQ(textOf(GetDlgItem(dialog, win32::NamePrompt::kPromptId)),
                      L"第 3 位です。\r\n名前を入力してください。");
            const HWND edit = GetDlgItem(dialog, win32::NamePrompt::kEditId);
            EXPECT_EQ(textOf(edit), L"");
            EXPECT_EQ(focusOn(dialog), edit);
            EXPECT_EQ(textOf(GetDlgItem(dialog, IDOK)), L"OK");
            EXPECT_EQ(textOf(GetDlgItem(dialog, IDCANCEL)), L"キャンセル");
            for (const wchar_t typed : c.typed) {
                PostMessageW(edit, WM_CHAR, typed, 1);
            }
            switch (c.ending) {
                case Ending::Enter:
                    key(edit, VK_RETURN);
                    break;
                case Ending::Escape:
                    key(edit, VK_ESCAPE);
                    break;
                case Ending::OkButton:
                    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
                    break;
                case Ending::CancelButton:
                    PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
                    break;
                case Ending::CloseBox:
                    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                    break;
            }
        });
        EXPECT_EQ(dialogs.input(prompt, kTitle), c.name);
        robot_.join();
        EXPECT_TRUE(IsWindowEnabled(window_));
    }
}

// What the game relies on: a 20 ms game timer, driven by the real-time
// driver through the window's posted wake-ups, ticks on while each dialog
// waits for its answer.
TEST_F(DialogsTest, GameTimersTickOnBehindEachDialog) {
    board::Clock clock;
    board::Timer timer(clock, 20);
    std::atomic<int> ticks{0};
    timer.onTimer = [&] { ++ticks; };
    win32::RealTimeDriver driver(window_, clock, [&](board::Clock::Ms ms) { clock.advanceTo(ms); });
    ASSERT_TRUE(driver.ready());
    owner_.driver = &driver;
    timer.setEnabled(true);
    driver.start();
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });

    const auto answerAfterTicks = [this, &ticks](int button) {
        return [this, &ticks, button](HWND dialog) {
            const int seen = ticks;
            for (int i = 0; i < 500 && ticks < seen + 3; ++i) {
                Sleep(10);
            }
            EXPECT_GE(ticks, seen + 3) << "the game's timers stopped behind the dialog";
            PostMessageW(GetDlgItem(dialog, button), BM_CLICK, 0, 0);
        };
    };
    whenShown(answerAfterTicks(IDOK));
    dialogs.message(u"おわり", board::MessageButtons::Ok, kTitle);
    robot_.join();
    whenShown(answerAfterTicks(IDYES));
    dialogs.message(u"もう一度？", board::MessageButtons::YesNo, kTitle);
    robot_.join();
    whenShown(answerAfterTicks(IDOK));
    dialogs.input(u"名前を入力してください。", kTitle);
    robot_.join();
    owner_.driver = nullptr;
}

// While the dialog thread is still making a dialog, the window's thread
// goes on handling its messages: the dialog here waits for the window to
// take a marker before it goes on, which it could not if the window's
// thread were inside the call.
TEST_F(DialogsTest, TheWindowHandlesItsMessagesWhileADialogIsBeingMade) {
    win32::DialogThread thread;
    const INT_PTR result = thread.run(
        [this] {
            PostMessageW(window_, kMarker, 0, 0);
            for (int i = 0; i < 500 && owner_.markers == 0; ++i) {
                Sleep(10);
            }
            return static_cast<INT_PTR>(owner_.markers > 0 ? 42 : 0);
        },
        IDCANCEL);
    EXPECT_EQ(result, 42);
}

// A quit for the window's thread, come before the dialog is made or while
// it is open, answers the dialog as its cancel button would, closes it and
// is kept for the window's own loop.
TEST_F(DialogsTest, AQuitAnswersTheOpenDialogAndIsKeptForTheWindowsLoop) {
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    const DWORD windowThread = GetCurrentThreadId();
    for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "while open" : "before it is made");
        if (whileOpen) {
            whenShown([windowThread](HWND) { PostThreadMessageW(windowThread, WM_QUIT, 3, 0); });
        } else {
            PostQuitMessage(3);
        }
        EXPECT_EQ(dialogs.message(u"もう一度？", board::MessageButtons::YesNo, kTitle),
                  board::AnswerNo);
        if (robot_.joinable()) {
            robot_.join();
        }
        EXPECT_EQ(owned_dialog::find(window_), nullptr);
        EXPECT_EQ(owned_dialog::find(window_, false), nullptr);
        MSG message;
        ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(message.wParam, 3U);
    }
}

}  // namespace
