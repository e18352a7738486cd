// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/dialogs.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/clock.h"
#include "ranking/name_length.h"
#include "support/win32/owned_dialog.h"
#include "support/win32/realtime_driver.h"
#include "win32/fonts.h"
#include "win32/resource_ids.h"
#include "win32/wide.h"
#include "win32/window_text.h"

// The game's dialogs, really shown (under Wine, on the test script's virtual
// display) and answered through their controls by a robot on another thread,
// the way a player's keys and clicks reach them.
namespace {

// Opens real message boxes and name prompts on the test's own thread and answers them from a
// second one, checking both what the dialog shows and what the call returns. A test first arms a
// robot with whenShown, then makes the blocking message() or input() call; the robot finds the
// dialog by its owner window, inspects it and posts the input that ends it. Posted input and timer
// wake-ups are handled by the message loop running inside that blocking call. The robot must be
// joined before another is armed, and the data it borrows from the test has to live until it is
// done.
const std::u16string kTitle = u"二酸化炭素";

constexpr UINT kMarker = WM_APP + 20;

// The game window stand-in: it counts the markers posted to it and hands
// the real-time driver its wake-ups.
struct Owner {
    std::atomic<int> markers{0};
    // Not owned. It is null except in the timer test, which sets it before the driver starts and
    // clears it before the driver goes out of scope.
    win32::RealTimeDriver* driver = nullptr;
};

// Finds its Owner through the window's user data. That slot is still zero for the messages sent
// while CreateWindowExW runs, so those take the default path.
LRESULT CALLBACK ownerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner && message == kMarker) {
        ++owner->markers;
        return 0;
    }
    // Wake-ups are posted to the window, so wake() runs on the window's thread, in whichever loop
    // is dispatching there, a dialog's included.
    if (owner && owner->driver && message == win32::RealTimeDriver::kWakeMessage) {
        owner->driver->wake();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

using owned_dialog::classOf;
using win32::windowText;

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> children;
    // The callback is a plain function pointer and can capture nothing, so the vector travels
    // through the LPARAM. Returning TRUE keeps the enumeration going; it also reaches children of
    // children.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// Gives the face the control's font asks for, which need not be the one GDI draws with; that is
// why the tests check drawnFace as well. A control without a font of its own answers null, the
// structure stays zeroed and the name is empty.
std::wstring fontFace(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font.lfFaceName;
}

// The vertical resolution is the one read, because font heights are worked out from it.
UINT dpiOf(HWND window) {
    HDC dc = GetDC(window);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    return static_cast<UINT>(dpi);
}

// An icon's colour pixels, top row first, with its size.
struct IconPixels {
    LONG width = 0;
    LONG height = 0;
    std::vector<DWORD> pixels;
    bool operator==(const IconPixels&) const = default;
};

IconPixels pixelsOf(HICON icon) {
    IconPixels result;
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) {
        return result;
    }
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    result.width = bitmap.bmWidth;
    result.height = bitmap.bmHeight;
    result.pixels.resize(static_cast<std::size_t>(bitmap.bmWidth * bitmap.bmHeight));
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), result.pixels.data(),
              &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return result;
}

// The program's icon at the size the system gives `metric`.
IconPixels programIcon(int metric) {
    const int size = GetSystemMetrics(metric);
    const auto icon = static_cast<HICON>(LoadImageW(
        GetModuleHandleW(nullptr), MAKEINTRESOURCEW(KELVORA_ICON), IMAGE_ICON, size, size, 0));
    IconPixels pixels = pixelsOf(icon);
    DestroyIcon(icon);
    return pixels;
}

// The title bar shows the program's icon, at both of the system's sizes,
// not the system's default one.
void expectTheProgramsIcon(HWND dialog) {
    for (const auto& [which, metric] :
         {std::pair{ICON_SMALL, SM_CXSMICON}, {ICON_BIG, SM_CXICON}}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, which, 0));
        ASSERT_NE(icon, nullptr) << "no icon of size " << which;
        const IconPixels expected = programIcon(metric);
        ASSERT_FALSE(expected.pixels.empty());
        EXPECT_TRUE(pixelsOf(icon) == expected) << "another icon of size " << which;
    }
}

// The thread's dialogs (class #32770), shown or not.
std::vector<HWND> dialogsOfThisThread() {
    std::vector<HWND> found;
    // Top-level windows of the calling thread are listed, so this has to be called from the test's
    // thread, where the dialogs are made, and not from a robot.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            if (classOf(window) == L"#32770") {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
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
        joinRobot();
        DestroyWindow(window_);
    }

    // Runs `act` on a robot thread once the window's dialog is up. Whatever
    // `act` did, the dialog must then close: one that came up late, or not
    // at all, or stays open is ended by a quit for the window's thread
    // (which answers whatever dialog is open there), so that the test fails
    // rather than waits for ever.
    void whenShown(std::function<void(HWND dialog)> act) {
        robot_ = std::thread([this, act = std::move(act)] {
            const HWND dialog = awaitDialog();
            if (dialog) {
                act(dialog);
            } else {
                ADD_FAILURE() << "no dialog came up";
            }
            if (!dialog || !awaitClosed(dialog)) {
                if (dialog) {
                    ADD_FAILURE() << "the dialog stayed open";
                }
                forcedQuit_ = true;
                PostThreadMessageW(windowThread_, WM_QUIT, 0, 0);
            }
        });
    }

    // Waits for the robot; a quit it had to post is taken from the queue.
    void joinRobot() {
        if (robot_.joinable()) {
            robot_.join();
        }
        if (forcedQuit_) {
            MSG message;
            while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
            }
            forcedQuit_ = false;
        }
    }

    // Whether the dialog is hidden (or gone) within 20 s, a bound on a failure only.
    static bool awaitClosed(HWND dialog) {
        for (int i = 0; i < 2000; ++i) {
            if (!IsWindow(dialog) || !IsWindowVisible(dialog)) {
                return true;
            }
            Sleep(10);
        }
        return false;
    }

    // The visible dialog owned by the window, waited for (10 ms a try).
    HWND awaitDialog(int tries = 1000) const {
        // With the default 1000 tries this gives up after about ten seconds and returns null.
        // awaitDialog(1) is in effect a single look.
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
        // GetFocus would answer for the calling thread, here the robot's, so the dialog's thread
        // is asked by its id. The call fails unless cbSize is filled in first.
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
        return info.hwndFocus;
    }

    // A key typed on the dialog's focused control, as the keyboard sends it.
    static void typeOn(HWND dialog, WPARAM virtualKey, wchar_t typed) {
        const HWND focus = focusOn(dialog);
        PostMessageW(focus, WM_KEYDOWN, virtualKey, 1);
        PostMessageW(focus, WM_CHAR, typed, 1);
        PostMessageW(focus, WM_KEYUP, virtualKey, 0xC0000001);
    }

    static void key(HWND target, WPARAM virtualKey) {
        // Posted, not sent: Enter and Escape get their dialog meaning in the message loop, and a
        // sent message would go straight to the control's procedure.
        PostMessageW(target, WM_KEYDOWN, virtualKey, 1);
        // In the low word is a repeat count of 1; the two top bits say that the key was down
        // before and is now being released.
        PostMessageW(target, WM_KEYUP, virtualKey, 0xC0000001);
    }

    // As the game does before any dialog: the embedded faces where Windows
    // lacks them (here Wine sees none of Linux's fonts).
    win32::Fonts fonts_{GetModuleHandleW(nullptr)};
    HWND window_ = nullptr;
    const DWORD windowThread_ = GetCurrentThreadId();
    Owner owner_;
    std::thread robot_;
    std::atomic<bool> forcedQuit_{false};
};

TEST_F(DialogsTest, AMessageIsTitledWithTheProgramsIconModalReadableAndClosedByOk) {
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    whenShown([this, &dialogs](HWND box) {
        EXPECT_EQ(windowText(box), L"二酸化炭素");
        EXPECT_FALSE(IsWindowEnabled(window_));  // modal to the game window
        EXPECT_EQ(GetWindowThreadProcessId(box, nullptr),
                  GetWindowThreadProcessId(window_, nullptr));
        expectTheProgramsIcon(box);
        int texts = 0;
        for (HWND child : childrenOf(box)) {
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if (classOf(child) == L"Static") {
                EXPECT_NE(style & SS_TYPEMASK, SS_ICON) << "an icon is shown";
            }
            texts += windowText(child) == L"得点は 5点でした。" ? 1 : 0;
        }
        EXPECT_EQ(texts, 1);
        const HWND text = GetDlgItem(box, win32::MessageDialog::kTextId);
        EXPECT_EQ(fontFace(text), dialogs.face());
        EXPECT_TRUE(owned_dialog::isJapaneseUiFace(owned_dialog::drawnFace(text)))
            << testing::PrintToString(owned_dialog::drawnFace(text));
        EXPECT_EQ(owned_dialog::missingGlyphs(text, L"得点は 5点でした。"), 0);
        EXPECT_EQ(windowText(GetDlgItem(box, IDOK)), L"OK");
        EXPECT_EQ(focusOn(box), GetDlgItem(box, IDOK));
        EXPECT_EQ(GetDlgItem(box, IDYES), nullptr);
        EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
        PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialogs.message(u"得点は 5点でした。", board::MessageButtons::Ok, kTitle),
              board::AnswerOk);
    EXPECT_TRUE(IsWindowEnabled(window_));
    EXPECT_EQ(GetActiveWindow(), window_) << "the activation went back to the game window";
}

// Escape and the close box close a message as its OK does.
TEST_F(DialogsTest, EscapeAndTheCloseBoxCloseAMessage) {
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    const std::function<void(HWND)> endings[] = {
        [](HWND shown) { key(focusOn(shown), VK_ESCAPE); },
        [](HWND shown) { key(focusOn(shown), VK_RETURN); },
        [](HWND shown) { PostMessageW(shown, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    for (const auto& ending : endings) {
        whenShown(ending);
        EXPECT_EQ(dialogs.message(u"おわり", board::MessageButtons::Ok, kTitle), board::AnswerOk);
        joinRobot();
        EXPECT_TRUE(IsWindowEnabled(window_));
    }
}

// `lines` is the number of text lines the label must have room for, and it sets both the lower and
// the upper bound on its height.
struct SizeCase {
    const char* what;
    std::u16string text;
    int lines;
};

// Builds a heading and ten places, eleven lines in all; the line break after the last place must
// not count as a twelfth. Scores are padded to six characters, "    58" for the first place and "
// 0" for the others, whose names are empty. The long first name makes one line much wider than the
// rest.
std::u16string rankingTable() {
    std::u16string table = u"＊＊＊ランキング＊＊＊\r\n";
    for (int i = 1; i <= 10; ++i) {
        const std::u16string place = win32::utf16(L" " + std::to_wstring(i));
        const std::u16string score = i == 1 ? u"    58" : u"     0";
        const std::u16string name = i == 1 ? u"じゅげむじゅげむごこうのすりきれ" : u"";
        table += place + u" 位    " + score + u"    " + name + u"\r\n";
    }
    return table;
}

// Each message is as big as its text in the dialog's font at its DPI: every
// line whole, the ranking table's eleven, the buttons below it.
TEST_F(DialogsTest, AMessageIsSizedToItsTextInTheDialogsFont) {
    const SizeCase cases[] = {
        {"one line", u"得点は 5点でした。", 1},
        {"two lines", u"ランキングファイルの保存に失敗しました。\r\nもう一度？", 2},
        {"the ranking table", rankingTable(), 11},
    };
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring text = win32::wide(c.text);
        whenShown([&](HWND box) {
            const HWND label = GetDlgItem(box, win32::MessageDialog::kTextId);
            EXPECT_EQ(windowText(label), text);
            EXPECT_EQ(owned_dialog::missingGlyphs(label, text), 0);
            LOGFONTW font{};
            GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)),
                       sizeof font, &font);
            const int dpi = dpiOf(box);
            EXPECT_EQ(std::abs(font.lfHeight), MulDiv(9, dpi, 72)) << "9 points at " << dpi;
            // The text measured as the game's own developer would: its lines,
            // in the label's font, none broken.
            HDC dc = GetDC(label);
            const HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            RECT needed{0, 0, 0, 0};
            DrawTextW(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
            SelectObject(dc, old);
            ReleaseDC(label, dc);
            RECT shown, client, ok;
            GetClientRect(label, &shown);
            GetClientRect(box, &client);
            EXPECT_GE(shown.right, needed.right);
            EXPECT_LE(shown.right, needed.right + metrics.tmAveCharWidth);
            EXPECT_GE(shown.bottom, c.lines * metrics.tmHeight);
            EXPECT_LT(shown.bottom, (c.lines + 1) * metrics.tmHeight);
            // The label and the button inside the dialog, the button below the text.
            RECT label_in_box = shown;
            MapWindowPoints(label, box, reinterpret_cast<POINT*>(&label_in_box), 2);
            GetWindowRect(GetDlgItem(box, IDOK), &ok);
            MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&ok), 2);
            EXPECT_GT(label_in_box.left, 0);
            EXPECT_LT(label_in_box.right, client.right);
            EXPECT_GE(ok.top, label_in_box.bottom);
            EXPECT_LT(ok.bottom, client.bottom);
            EXPECT_GT(ok.left, 0);
            EXPECT_LT(ok.right, client.right);
            PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        });
        dialogs.message(c.text, board::MessageButtons::Ok, kTitle);
        joinRobot();
    }
}

struct QuestionCase {
    const char* what;
    std::function<void(HWND dialog)> answer;
    int expected;
};

// The continue question: "はい(Y)" answers 6 and "いいえ(N)" 7, each clicked
// or by its key, either case; Enter presses the focused はい; Escape, the
// close box (greyed) and a close asked of the window give no answer.
TEST_F(DialogsTest, TheQuestionIgnoresEscapeAndTheCloseBoxAndAnswersYesOrNo) {
    static_assert(board::AnswerYes == 6 && board::AnswerNo == 7);
    const auto click = [](int button) {
        return [button](HWND box) { PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0); };
    };
    const auto type = [](WPARAM virtualKey, wchar_t typed) {
        return [virtualKey, typed](HWND box) { typeOn(box, virtualKey, typed); };
    };
    const QuestionCase cases[] = {
        {"はい clicked", click(IDYES), board::AnswerYes},
        {"いいえ clicked", click(IDNO), board::AnswerNo},
        {"y", type('Y', L'y'), board::AnswerYes},
        {"Y", type('Y', L'Y'), board::AnswerYes},
        {"n", type('N', L'n'), board::AnswerNo},
        {"N", type('N', L'N'), board::AnswerNo},
        {"Enter", type(VK_RETURN, L'\r'), board::AnswerYes},
    };
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.what);
        whenShown([this, &c](HWND box) {
            EXPECT_EQ(windowText(box), L"二酸化炭素");
            EXPECT_FALSE(IsWindowEnabled(window_));
            expectTheProgramsIcon(box);
            EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
            EXPECT_EQ(GetDlgItem(box, IDOK), nullptr);
            const HWND text = GetDlgItem(box, win32::MessageDialog::kTextId);
            EXPECT_EQ(windowText(text), L"ゲームを続けますか？");
            EXPECT_EQ(owned_dialog::missingGlyphs(text, L"ゲームを続けますか？"), 0);
            EXPECT_EQ(windowText(GetDlgItem(box, IDYES)), L"はい(&Y)");
            EXPECT_EQ(windowText(GetDlgItem(box, IDNO)), L"いいえ(&N)");
            EXPECT_EQ(owned_dialog::missingGlyphs(GetDlgItem(box, IDNO), L"はいいえ(YN)"), 0);
            EXPECT_TRUE(owned_dialog::isJapaneseUiFace(owned_dialog::drawnFace(text)));
            EXPECT_TRUE(
                owned_dialog::isJapaneseUiFace(owned_dialog::drawnFace(GetDlgItem(box, IDNO))));
            EXPECT_EQ(focusOn(box), GetDlgItem(box, IDYES));
            EXPECT_TRUE(GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND) &
                        MF_GRAYED);
            const std::function<void(HWND)> attempts[] = {
                [](HWND shown) { key(focusOn(shown), VK_ESCAPE); },
                [](HWND shown) { typeOn(shown, 'Q', L'q'); },  // no button's key
                [](HWND shown) { PostMessageW(shown, WM_SYSCOMMAND, SC_CLOSE, 0); },
                [](HWND shown) { PostMessageW(shown, WM_CLOSE, 0, 0); },
            };
            for (const auto& attempt : attempts) {
                attempt(box);
                owned_dialog::settle(box, 3);
                if (!IsWindowVisible(box) || awaitDialog(1) != box) {
                    ADD_FAILURE() << "closed other than by はい or いいえ";
                    return;
                }
            }
            c.answer(box);
        });
        EXPECT_EQ(dialogs.message(u"ゲームを続けますか？", board::MessageButtons::YesNo, kTitle),
                  c.expected);
        joinRobot();
        EXPECT_TRUE(IsWindowEnabled(window_));
    }
}

// Enter and OkButton accept what was typed; Escape, CloseBox and CancelButton drop it and give the
// empty name.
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
            EXPECT_EQ(windowText(dialog), L"二酸化炭素");
            EXPECT_FALSE(IsWindowEnabled(window_));
            EXPECT_EQ(windowText(GetDlgItem(dialog, win32::NamePrompt::kPromptId)),
                      L"第 3 位です。\r\n名前を入力してください。");
            const HWND edit = GetDlgItem(dialog, win32::NamePrompt::kEditId);
            EXPECT_EQ(windowText(edit), L"");
            EXPECT_EQ(focusOn(dialog), edit);
            EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), L"OK");
            EXPECT_EQ(windowText(GetDlgItem(dialog, IDCANCEL)), L"キャンセル");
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
        joinRobot();
        EXPECT_TRUE(IsWindowEnabled(window_));
    }
}

// Bounded, the prompt's edit box takes no more of what is typed.
TEST_F(DialogsTest, ABoundedNamePromptTakesNoMoreThanItsBound) {
    // The last argument is the bound. Six characters are typed, the edit box keeps the first three
    // and ignores the others, so たろうはなこ comes back as たろう.
    win32::Win32Dialogs dialogs(
        GetModuleHandleW(nullptr), [this] { return window_; }, 3);
    whenShown([](HWND dialog) {
        const HWND edit = GetDlgItem(dialog, win32::NamePrompt::kEditId);
        for (const wchar_t typed : std::wstring(L"たろうはなこ")) {
            PostMessageW(edit, WM_CHAR, typed, 1);
        }
        key(edit, VK_RETURN);
    });
    EXPECT_EQ(dialogs.input(u"名前を入力してください。", kTitle), u"たろう");
}

// By default the prompt takes as long a name as the ranking keeps, the same
// bound as on every front end.
TEST_F(DialogsTest, ThePromptTakesAsLongANameAsTheRankingKeeps) {
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    LRESULT limit = 0;
    whenShown([&limit](HWND dialog) {
        const HWND edit = GetDlgItem(dialog, win32::NamePrompt::kEditId);
        // Sent, because the answer is needed here. `limit` is stored before Enter is posted, and
        // input() cannot return before that key, so the value is there when the test compares it.
        limit = SendMessageW(edit, EM_GETLIMITTEXT, 0, 0);
        key(edit, VK_RETURN);
    });
    dialogs.input(u"名前を入力してください。", kTitle);
    EXPECT_EQ(limit, static_cast<LRESULT>(ranking::kMaxNameUnits));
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
    joinRobot();
    whenShown(answerAfterTicks(IDYES));
    dialogs.message(u"もう一度？", board::MessageButtons::YesNo, kTitle);
    joinRobot();
    whenShown(answerAfterTicks(IDOK));
    dialogs.input(u"名前を入力してください。", kTitle);
    joinRobot();
    owner_.driver = nullptr;
}

// The dialogs are made when the game starts, hidden, owned by no window,
// without taking the focus or the activation from the game window; each is
// shown from the window made then, on the window's own thread, and goes back
// to hiding once answered.
TEST_F(DialogsTest, TheDialogsAreMadeAheadHiddenAndTakeNothingFromTheGameWindow) {
    SetActiveWindow(window_);
    SetFocus(window_);
    const std::vector<HWND> before = dialogsOfThisThread();
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    EXPECT_EQ(GetActiveWindow(), window_);
    EXPECT_EQ(GetFocus(), window_);
    std::vector<HWND> made;
    for (const HWND dialog : dialogsOfThisThread()) {
        if (std::find(before.begin(), before.end(), dialog) == before.end()) {
            made.push_back(dialog);
        }
    }
    ASSERT_EQ(made.size(), 3u) << "the message, the question and the name prompt";
    for (const HWND dialog : made) {
        EXPECT_FALSE(IsWindowVisible(dialog));
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
    }
    const std::function<void()> asks[] = {
        [&] { dialogs.message(u"おわり", board::MessageButtons::Ok, kTitle); },
        [&] { dialogs.message(u"もう一度？", board::MessageButtons::YesNo, kTitle); },
        [&] { dialogs.input(u"名前を入力してください。", kTitle); },
    };
    std::vector<HWND> shown;
    for (const auto& ask : asks) {
        whenShown([&shown](HWND dialog) {
            shown.push_back(dialog);
            PostMessageW(GetDlgItem(dialog, GetDlgItem(dialog, IDOK) ? IDOK : IDNO), BM_CLICK, 0,
                         0);
        });
        ask();
        joinRobot();
        EXPECT_EQ(GetActiveWindow(), window_);
    }
    ASSERT_EQ(shown.size(), 3u);
    for (const HWND dialog : shown) {
        EXPECT_NE(std::find(made.begin(), made.end(), dialog), made.end()) << "made when shown";
        EXPECT_FALSE(IsWindowVisible(dialog));
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);
    }
    EXPECT_EQ(dialogsOfThisThread().size(), before.size() + 3);
}

// A quit for the window's thread, come before the dialog is made or while
// it is open, answers the dialog as its cancel button would, closes it and
// is kept for the window's own loop.
TEST_F(DialogsTest, AQuitAnswersTheOpenDialogAndIsKeptForTheWindowsLoop) {
    win32::Win32Dialogs dialogs(GetModuleHandleW(nullptr), [this] { return window_; });
    const DWORD windowThread = GetCurrentThreadId();
    for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "while open" : "before it shows");
        if (whileOpen) {
            whenShown([windowThread](HWND) { PostThreadMessageW(windowThread, WM_QUIT, 3, 0); });
        } else {
            PostQuitMessage(3);
        }
        EXPECT_EQ(dialogs.message(u"もう一度？", board::MessageButtons::YesNo, kTitle),
                  board::AnswerNo);
        joinRobot();
        EXPECT_EQ(owned_dialog::find(window_), nullptr);
        EXPECT_EQ(owned_dialog::find(window_, false), nullptr);
        MSG message;
        ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(message.wParam, 3U);
    }
}

}  // namespace
