// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/code_page_932.h"
#include "board/font.h"
#include "board/geometry.h"

// The services a window is handed: modal dialogs, the random source, the
// desktop shell, text measurement, the code page, the ranking's storage
// and waiting inside a handler.
// Each front end supplies the real ones; tests supply fakes.
namespace board {

// Answers of a message dialog, as the game compares them.
enum DialogAnswer : int { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

enum class MessageButtons { Ok, YesNo };

// Modal dialogs. Each call blocks until the dialog is closed; timers keep
// running meanwhile (the real one runs a nested event loop, a fake may advance
// the virtual clock), so any handler may run inside these calls.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A message with OK alone (answers AnswerOk) or Yes and No, no icon.
    virtual int message(const std::u16string& text, MessageButtons buttons,
                        const std::u16string& title) = 0;
    // A single-line text prompt; OK gives the typed text, Cancel the empty text.
    virtual std::u16string input(const std::u16string& prompt, const std::u16string& title) = 0;
};

// The random source: a re-seed that mixes the clock in, and draws in single
// precision with 0 <= r < 1.
class Random {
  public:
    virtual ~Random() = default;
    virtual void reseed(std::int64_t clockMs) = 0;
    virtual float draw() = 0;
};

// Every random choice of the game: re-seed, draw, and the whole part of n * r.
// The result is always 0 to n - 1, even for a draw that rounds up.
int randomChoice(Random& random, std::int64_t clockMs, int n);

// Opens a web address, or a file of this machine given by its absolute path,
// with the desktop's default program. Returns at once: a program slow to
// take it holds no tick.
class Shell {
  public:
    virtual ~Shell() = default;
    virtual void open(const std::u16string& address) = 0;
};

// Whether what Shell::open is given is an address ("https://...", any scheme
// of two letters or more and a colon) rather than a path ("/opt/...",
// "C:\...", "\\server\...").
bool isWebAddress(std::u16string_view target);

// One line of text in a font as a front end draws it, in twips: how far it
// advances (trailing spaces left out) and the room its line takes above and
// below the baseline, for whichever installed faces end up drawing it.
struct LineExtent {
    double width = 0;
    double ascent = 0;
    double descent = 0;

    bool operator==(const LineExtent&) const = default;
    double height() const { return ascent + descent; }
};

// Text measured in the faces a front end draws with, in twips: the size of a
// caption for labels that size themselves to it, and the lines the scene
// breaks captions into.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // The box a caption takes, every line of it, unwrapped.
    virtual SizeF size(const std::u16string& caption, const Font& font) const = 0;
    // One line of text, unrounded. The default takes the line's size: its
    // line is its whole height with the baseline at the bottom, enough for a
    // front end that draws each line from its top.
    virtual LineExtent measure(std::u16string_view text, const Font& font) const {
        const SizeF box = size(std::u16string(text), font);
        return {box.width, box.height, 0};
    }
    // Optional, to break long captions quickly: where each position of `text`
    // lies on one line of it, from 0 at its start (text.size() + 1 values; a
    // position between spaces counts them). The default gives none, and
    // breaking then measures each candidate line instead.
    virtual std::vector<double> advances(std::u16string_view text, const Font& font) const {
        (void)text;
        (void)font;
        return {};
    }
};

// Lets the window's events and ticks run inside a handler for a while, as
// they run behind an open dialog: a save that waits for another copy of the
// game to finish with the ranking uses it.
class Waiting {
  public:
    virtual ~Waiting() = default;
    // Runs the window's events for about `ms` milliseconds; returns how many
    // milliseconds passed meanwhile.
    virtual double letEventsRun(double ms) = 0;
    // A monotonic time in milliseconds, for how long a wait has gone on.
    virtual double nowMs() = 0;
};

// RankingData.dat's bytes, kept between games, which several copies of the
// game may share (a class playing from one folder, several tabs of the page).
class RankingStorage {
  public:
    virtual ~RankingStorage() = default;
    // The window's Load event makes the program's folder the current one,
    // where the platform has one; a failure changes nothing.
    virtual void enterProgramFolder() {}
    // The first maxBytes stored bytes, read and released at once; nothing
    // when none are stored or they cannot be read.
    virtual std::optional<std::string> read(std::size_t maxBytes) = 0;
    // Replaces the stored bytes whole, under a lock that every copy of the
    // game takes on them and that dies with its holder: `place` is handed
    // the bytes stored at that moment (as read() reads them) and returns the
    // bytes to store. False when they could not be stored; the old ones then
    // stay as they were.
    using Placing = std::function<std::string(const std::optional<std::string>& stored)>;
    virtual bool replace(std::size_t maxBytes, const Placing& place) = 0;
};

}  // namespace board
