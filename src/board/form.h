#pragma once

#include <string>
#include <variant>
#include <vector>

#include "board/clock.h"
#include "board/control_array.h"
#include "board/controls.h"
#include "board/surface.h"

namespace board {

// One thing the board draws: a label, a shape or a line.
using Drawable = std::variant<Label*, Shape*, Line*>;

// One instance of the game window `二酸化炭素`, built from the layout with
// every control as the game names it. Its timers run on the given clock.
class Form {
  public:
    Form(Clock& clock, const TextMetrics& metrics);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form();

    Surface& surface() { return surface_; }
    const std::u16string& caption() const { return caption_; }
    static SizeF clientSize();  // twips
    Color backColor() const;

    // Front first; buttons and text boxes come over all of it.
    const std::vector<Drawable>& drawingOrder() const { return order_; }

    // The front visible label whose box holds the point (clear or not), or null.
    Label* labelAt(PointF twips);
    // A click on the board: a button or text box in its own box takes it;
    // elsewhere the front visible label whose box holds the point gets it.
    void clickAt(PointF twips);

    // Every timer stops at once and for good (the window is closing).
    void retireTimers();
    std::vector<Timer*> timers();

  private:
    Surface surface_;
    std::u16string caption_;

  public:
    // The controls, by the names the game gives them.
    Label Tai;
    ControlArray<Label> Toku, Gas, Sam;
    ControlArray<Shape> Maru;
    Shape Earth;
    ControlArray<Line> Batu;
    TextBox Time, Text1;
    Button Start, Reset, Command1;

    Timer T01, T02, T03, T11, T12, T13, T21, T22, T23, T31, T32, T33;
    Timer T41, T42, T51, T52;
    Timer T61, T62, T63, T64, T65, T66;
    Timer T04, Ca, Tenmetu, Ed;

  private:
    std::vector<Drawable> order_;
};

}  // namespace board
