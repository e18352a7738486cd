// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/clock.h"
#include "board/controls.h"

// The game window as data: every control at its place with its properties,
// the timers with their intervals, and the drawing order. A fresh form is
// built from these tables each time the window is shown.
namespace board::layout {

inline constexpr double kTwipsPerPixel = 15;   // on the screens the layout was made for
inline constexpr double kClientWidth = 13860;  // twips: 924 pixels
inline constexpr double kClientHeight = 9675;  // twips: 645 pixels
inline constexpr Color kBackColor = 0xFF8080;  // light blue, where the sky picture ends

// How long a game lasts: Ed ends it this long after "Start", and the time
// box counts it down from its first text, in whole seconds.
inline constexpr int kRoundSeconds = 60;
inline constexpr int kRoundMs = kRoundSeconds * 1000;

// The labels of Toku by what they show, as the game's handlers index them.
inline constexpr int kTokuHits = 3;        // Toku(3): the points of all hits
inline constexpr int kTokuPenalties = 5;   // Toku(5): the oxygen pieces clicked
inline constexpr int kTokuNetScore = 7;    // Toku(7): hits minus penalties
inline constexpr int kTokuTip = 8;         // Toku(8): the tip shown at the end
inline constexpr int kTokuEarth = 9;       // Toku(9): "Earth" across the planet
inline constexpr int kTokuTimeLabel = 10;  // Toku(10): "Time" beside the time box
inline constexpr int kTokuEndBanner = 11;  // Toku(11): "おわり" or "削減成功"

// Every timer of the window with its interval in milliseconds: the form
// builds each of its timers from its row, and Form::timers() lists them in
// this order. An interval of 0 is set by the game before the timer is enabled.
inline constexpr std::array<TimerProps, 26> kTimers{{
    {"T01", 100},     {"T02", 30},      {"T03", 30},  {"T11", 100},  {"T12", 30},  {"T13", 30},
    {"T21", 100},     {"T22", 30},      {"T23", 30},  {"T31", 100},  {"T32", 30},  {"T33", 30},
    {"T41", 100},     {"T42", 30},      {"T51", 100}, {"T52", 30},   {"T61", 0},   {"T62", 100},
    {"T63", 100},     {"T64", 300},     {"T65", 300}, {"T66", 5000}, {"T04", 200}, {"Ca", 1000},
    {"Tenmetu", 200}, {"Ed", kRoundMs},
}};

// The row of the timer of that name, found while compiling: a name not in
// the table does not compile.
consteval TimerProps timerRow(std::string_view name) {
    for (const TimerProps& timer : kTimers) {
        if (timer.name == name) {
            return timer;
        }
    }
    throw "no timer of that name in the layout";
}

// The window caption, which also titles every dialog of the game.
std::u16string caption();

// The game's four faces; the front end maps them to installed substitutes.
std::u16string gothicFace();   // pieces, score board, templates, chant banner
std::u16string popFace();      // title, end banner
std::u16string buttonFace();   // the three buttons
std::u16string timeBoxFace();  // the time box

LabelProps tai();
std::vector<LabelProps> toku();
std::vector<LabelProps> gas();
std::vector<LabelProps> sam();
std::vector<ShapeProps> maru();
ShapeProps earth();
std::vector<LineProps> batu();
TextBoxProps time();
TextBoxProps text1();
ButtonProps start();
ButtonProps reset();
ButtonProps command1();

// The labels, shapes and lines that the drawing order names.
enum class Drawn { Tai, Gas, Toku, Sam, Maru, Batu, Earth };
struct OrderEntry {
    Drawn kind;
    int index;  // within its array; 0 for a single control
};
// Front first. Buttons and text boxes are drawn over all of these.
std::vector<OrderEntry> drawingOrder();

}  // namespace board::layout
