// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/clock.h"
#include "board/form.h"
#include "board/services.h"
#include "scene/device_geometry.h"

// The scripted player's eye and mind, without a toolkit: which pieces are
// out to be clicked, where a click reaches each on the board as shown, what
// a click earns, and how and when the end's dialogs are answered. The
// monkey, the real-window tests and the real-time benchmarks of every front
// end decide through it; each front end's hand on its real window, which
// only finds and clicks things, is in support/<front end>/.
namespace testing_support {

// The pieces a player aims at.
enum class Aim {
    AnyPiece,    // whatever is out
    CarbonOnly,  // leaves the "O 2" pieces alone, as a player out to win does
};

// An oxygen piece: a click on it is a penalty.
bool isOxygen(const board::Label& piece);

// The pieces that are out (shown and clickable, covered by the Earth or
// not) that the aim allows, in index order.
std::vector<int> piecesOut(const board::Form& form, Aim aim);

// What a click on a piece of a kind earns: points on Toku(3), a penalty on Toku(5).
struct ClickEffect {
    int points = 0;
    int penalty = 0;
};
// By the piece's Tag; nothing for a Tag no piece has.
std::optional<ClickEffect> effectOf(std::u16string_view tag);

// A whole device pixel of the board's client area.
struct DevicePixel {
    int x = 0;
    int y = 0;
    bool operator==(const DevicePixel&) const = default;
};

// A whole pixel where a click on the board reaches the piece where the player
// sees it (the edge and bonus pieces only where they reach past the Earth
// disc, which covers them), or nothing; on a board shown at `geometry`.
std::optional<DevicePixel> pixelReachingPiece(board::Form& form, int piece,
                                              const scene::DeviceGeometry& geometry);
// The last of the pieces that such a click reaches, or nothing.
std::optional<int> lastReachable(board::Form& form, const std::vector<int>& pieces,
                                 const scene::DeviceGeometry& geometry);
// The first of them, or nothing.
std::optional<int> firstReachable(board::Form& form, const std::vector<int>& pieces,
                                  const scene::DeviceGeometry& geometry);

// The dialogs of the end of a game, as the player tells them apart.
enum class EndDialog { NamePrompt, Message, PlayOnQuestion };

// The question whether to play on, by its text.
bool isPlayOnQuestion(std::u16string_view text);

// How the player answers the end's dialogs.
struct EndAnswers {
    std::u16string name;           // typed into the name prompt
    int playOn = board::AnswerNo;  // to "ゲームを続けますか？"
};

// The button that answers a dialog (board::AnswerOk, AnswerYes or AnswerNo):
// OK on the name prompt, once the name is typed, and on a message; the
// scripted answer on the question.
int answerTo(EndDialog dialog, const EndAnswers& answers);

// How long the player leaves each of the end's dialogs open before
// answering it, while the game goes on behind it.
struct DialogHolds {
    board::Clock::Ms first = 0;  // the end's first dialog
    board::Clock::Ms others = 0;
    board::Clock::Ms forDialog(int index) const { return index == 0 ? first : others; }
};

}  // namespace testing_support
