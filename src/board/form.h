// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "board/clock.h"
#include "board/control_array.h"
#include "board/controls.h"
#include "board/layout.h"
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
    Clock& clock_;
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

    // The timers, each built from its row of the layout's timer table.
    Timer T01{clock_, layout::timerRow("T01")};
    Timer T02{clock_, layout::timerRow("T02")};
    Timer T03{clock_, layout::timerRow("T03")};
    Timer T11{clock_, layout::timerRow("T11")};
    Timer T12{clock_, layout::timerRow("T12")};
    Timer T13{clock_, layout::timerRow("T13")};
    Timer T21{clock_, layout::timerRow("T21")};
    Timer T22{clock_, layout::timerRow("T22")};
    Timer T23{clock_, layout::timerRow("T23")};
    Timer T31{clock_, layout::timerRow("T31")};
    Timer T32{clock_, layout::timerRow("T32")};
    Timer T33{clock_, layout::timerRow("T33")};
    Timer T41{clock_, layout::timerRow("T41")};
    Timer T42{clock_, layout::timerRow("T42")};
    Timer T51{clock_, layout::timerRow("T51")};
    Timer T52{clock_, layout::timerRow("T52")};
    Timer T61{clock_, layout::timerRow("T61")};
    Timer T62{clock_, layout::timerRow("T62")};
    Timer T63{clock_, layout::timerRow("T63")};
    Timer T64{clock_, layout::timerRow("T64")};
    Timer T65{clock_, layout::timerRow("T65")};
    Timer T66{clock_, layout::timerRow("T66")};
    Timer T04{clock_, layout::timerRow("T04")};
    Timer Ca{clock_, layout::timerRow("Ca")};
    Timer Tenmetu{clock_, layout::timerRow("Tenmetu")};
    Timer Ed{clock_, layout::timerRow("Ed")};

  private:
    std::vector<Drawable> order_;
};

}  // namespace board
