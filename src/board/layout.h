#pragma once

#include <string>
#include <vector>

#include "board/controls.h"

// The game window as data: every control at its place with its properties,
// the timers with their intervals, and the drawing order. A fresh form is
// built from these tables each time the window is shown.
namespace board::layout {

inline constexpr double kTwipsPerPixel = 15;   // on the screens the layout was made for
inline constexpr double kClientWidth = 13860;  // twips: 924 pixels
inline constexpr double kClientHeight = 9675;  // twips: 645 pixels
inline constexpr Color kBackColor = 0xFF8080;  // light blue, where the sky picture ends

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
