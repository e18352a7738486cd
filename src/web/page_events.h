// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the page tells the game. The page's own code never calls into the
// game: it queues each event, and the game's one loop takes them in turn
// (see page_loop.h), also while it waits behind one of its dialogs.
namespace web {

enum class PageEventKind : int {
    Pointer = 1,           // x, y: CSS pixels on the board, a mouse click, tap or pen
    Button = 2,            // value: 0 Start, 1 Reset, 2 HP
    TimeEdited = 3,        // text: the time box as the player left it
    Resized = 4,           // the viewport or its device pixel ratio changed
    Hidden = 5,            // the page went out of sight
    Shown = 6,             // and came back
    DialogAnswer = 7,      // value: the answer; text: the name typed
    RankingFile = 8,       // bytes: a file the player chose to load
    SaveRanking = 9,       // the player asked for the ranking as a file
    Tool = 10,             // value and text: for a tool's own build of the page
    FocusStep = 11,        // value: the control left by Tab; x: 1 onwards, -1 back
    StoredElsewhere = 12,  // another page of the game replaced the ranking's bytes
    RankingLocked = 13,    // value: the request for the ranking's lock now granted
};

struct PageEvent {
    PageEventKind kind = PageEventKind::Resized;
    double x = 0;
    double y = 0;
    int value = 0;
    std::u16string text;
    std::string bytes;
};

// The oldest event the page has queued, taken from its queue.
std::optional<PageEvent> takePageEvent();

// The page's monotonic time (performance.now()), in nanoseconds.
std::int64_t pageNanoseconds();

// Gives the browser back its turn until the page queues an event or, with
// a deadline (nanoseconds of pageNanoseconds()), until that time comes; an
// event already queued returns at once.
void waitForPage(std::optional<std::int64_t> deadlineNs);

}  // namespace web
