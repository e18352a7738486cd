// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "qt/board_values.h"
#include "qt/dialogs.h"
#include "ranking/ranking_entry.h"
#include "x_server.h"

// The game's dialogs on a real X server under a real window manager
// (openbox, started by tests/qt/desktop/with_window_manager.sh): each one is a
// dialog to the window manager, asks for neither minimising nor maximising,
// and is wide enough that the manager's title bar shows its whole title
// "二酸化炭素", not "二⋯素".
namespace window_manager_test {
namespace {

const std::u16string kTitle = u"二酸化炭素";

// The title as openbox draws it with its default configuration: sans, 8 pt
// bold, at the X server's 96 dots per inch (10.7 device pixels; measured at
// 11 to be on the safe side).
double titleWidthInTheManagersFont() {
    QFont face(QStringLiteral("sans"));
    face.setBold(true);
    face.setPixelSize(11);
    return QFontMetricsF(face).horizontalAdvance(qt::qtText(kTitle));
}

// What the X server and the window manager have of a dialog.
struct DialogSeen {
    std::vector<std::string> types;    // _NET_WM_WINDOW_TYPE
    std::vector<std::string> allowed;  // _NET_WM_ALLOWED_ACTIONS, as the manager set them
    std::vector<std::uint32_t> motif;  // _MOTIF_WM_HINTS: flags, functions, decorations...
    QRect client;
    QRect frame;  // the manager's frame window around it
    QRect label;  // the frame's title label: the widest window in its title bar but the bar
};

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The frame window the manager put the client into: its ancestor just below the root.
xcb_window_t frameOf(const Server& server, xcb_window_t client) {
    xcb_window_t window = client;
    for (int depth = 0; depth < 8; ++depth) {
        const xcb_window_t parent = server.parent(window);
        if (parent == XCB_WINDOW_NONE || server.parent(parent) == XCB_WINDOW_NONE) {
            return window;  // its parent is the root
        }
        window = parent;
    }
    return window;
}

// Every mapped window of the frame above the client's top edge and narrower
// than the frame: the title bar's buttons, icon and label.
void titleParts(const Server& server, xcb_window_t window, xcb_window_t client, const QRect& frame,
                const QRect& clientBox, std::vector<QRect>& parts) {
    for (const xcb_window_t child : server.children(window)) {
        if (child == client || !server.mapped(child)) {
            continue;
        }
        const QRect box = server.onScreen(child);
        if (box.bottom() < clientBox.top() && box.width() < frame.width() - 20 &&
            box.height() > 4) {
            parts.push_back(box);
        }
        titleParts(server, child, client, frame, clientBox, parts);
    }
}

// Waits until the manager has framed the dialog open now and has told its
// allowed actions, and notes what it sees.
bool look(const Server& server, QWidget& dialog, DialogSeen& seen) {
    const auto client = static_cast<xcb_window_t>(dialog.winId());
    return QTest::qWaitFor(
        [&] {
            if (!server.mapped(client) || server.values(client, "_NET_FRAME_EXTENTS").size() != 4) {
                return false;
            }
            seen.types = server.atomNames(client, "_NET_WM_WINDOW_TYPE");
            seen.allowed = server.atomNames(client, "_NET_WM_ALLOWED_ACTIONS");
            seen.motif = server.values(client, "_MOTIF_WM_HINTS");
            seen.client = server.onScreen(client);
            seen.frame = server.onScreen(frameOf(server, client));
            std::vector<QRect> parts;
            titleParts(server, frameOf(server, client), client, seen.frame, seen.client, parts);
            seen.label = QRect();
            for (const QRect& part : parts) {
                seen.label = part.width() > seen.label.width() ? part : seen.label;
            }
            return !seen.allowed.empty() && !seen.label.isEmpty();
        },
        20'000);
}

struct DialogCase {
    const char* what;
    std::function<void(qt::QtDialogs&)> open;
    std::function<void(QWidget&)> answer;  // as the player would
};

void clickButton(QWidget& dialog, QMessageBox::StandardButton which) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        if (QAbstractButton* button = box->button(which)) {
            button->click();
        }
    }
}

const DialogCase kCases[] = {
    {"the score outside the top ten",
     [](qt::QtDialogs& dialogs) {
         dialogs.message(ranking::outsideTopTenText(5), board::MessageButtons::Ok, kTitle);
     },
     [](QWidget& dialog) { clickButton(dialog, QMessageBox::Ok); }},
    {"the question whether to play on",
     [](qt::QtDialogs& dialogs) {
         dialogs.message(u"ゲームを続けますか？", board::MessageButtons::YesNo, kTitle);
     },
     [](QWidget& dialog) { clickButton(dialog, QMessageBox::No); }},
    {"the failed save",
     [](qt::QtDialogs& dialogs) {
         dialogs.message(u"ランキングファイルの保存に失敗しました。", board::MessageButtons::Ok,
                         kTitle);
     },
     [](QWidget& dialog) { clickButton(dialog, QMessageBox::Ok); }},
    {"the name prompt",
     [](qt::QtDialogs& dialogs) { dialogs.input(ranking::namePrompt(3), kTitle); },
     [](QWidget& dialog) {
         if (auto* prompt = qobject_cast<QInputDialog*>(&dialog)) {
             prompt->reject();
         }
     }},
};

// _MOTIF_WM_HINTS: flags (1 functions given, 2 decorations given), functions
// (1 all but those given, 8 minimise, 16 maximise), decorations (1 all but
// those given, 32 minimise, 64 maximise).
void expectNoMinimiseOrMaximiseAskedFor(const std::vector<std::uint32_t>& motif) {
    ASSERT_GE(motif.size(), 3u) << "no Motif hints: the manager's defaults, buttons and all";
    const std::uint32_t flags = motif[0], functions = motif[1], decorations = motif[2];
    EXPECT_TRUE(flags & 1) << "the functions are not given";
    EXPECT_EQ(functions & (1 | 8 | 16), 0u) << std::hex << functions;
    if (flags & 2) {
        EXPECT_EQ(decorations & (1 | 32 | 64), 0u) << std::hex << decorations;
    }
}

TEST(WindowManagerDialogs, EachIsADialogAskingForNoMinimiseOrMaximiseAndShowsItsWholeTitle) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "runs on a real X server (tests/qt/desktop/with_window_manager.sh)";
    const Server server;
    ASSERT_TRUE(server.connected());
    qt::JapaneseTranslation japanese;
    QWidget owner;
    owner.setWindowTitle(qt::qtText(kTitle));
    owner.resize(400, 300);
    owner.show();
    qt::QtDialogs dialogs;
    dialogs.setOwner(&owner);
    const double titleWidth = titleWidthInTheManagersFont();
    const qreal ratio = owner.devicePixelRatioF();

    for (const DialogCase& dialogCase : kCases) {
        SCOPED_TRACE(dialogCase.what);
        DialogSeen seen;
        bool looked = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) {
                return;
            }
            looked = look(server, *dialog, seen);
            dialogCase.answer(*dialog);
        });
        dialogCase.open(dialogs);
        ASSERT_TRUE(looked) << "the dialog was not framed with its title bar within 20 s";
        std::cout << dialogCase.what << ": client " << seen.client.width() << " x "
                  << seen.client.height() << ", frame " << seen.frame.width() << ", title label "
                  << seen.label.width() << " for a title of " << titleWidth << " pixels; allowed:";
        for (const std::string& action : seen.allowed) {
            std::cout << " " << action;
        }
        std::cout << "\n";

        ASSERT_FALSE(seen.types.empty());
        EXPECT_EQ(seen.types.front(), "_NET_WM_WINDOW_TYPE_DIALOG");
        expectNoMinimiseOrMaximiseAskedFor(seen.motif);
        // Openbox offers to minimise every dialog, whatever its hints ask;
        // it takes them on whether one can be maximised.
        EXPECT_FALSE(has(seen.allowed, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
        EXPECT_FALSE(has(seen.allowed, "_NET_WM_ACTION_MAXIMIZE_VERT"));
        // The whole title fits the frame's label.
        EXPECT_GE(seen.label.width(), std::ceil(titleWidth))
            << "the title bar cuts the title: a dialog " << seen.client.width() / ratio
            << " logical pixels wide";
    }
}

}  // namespace
}  // namespace window_manager_test
