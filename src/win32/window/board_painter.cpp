/*
 * Fills the given area with one solid colour: the form's own or, without a form, the layout's
 * default.
 */
#include "win32/window/board_painter.h"

#include "board/layout.h"

namespace win32 {

void BoardPainter::paint(HDC dc, const board::Form* form, const RECT& area, double scale) {
    (void)scale;
    const board::Color back = form ? form->backColor() : board::layout::kBackColor;
    HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

}  // namespace win32
