// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/controls.h"

#include <algorithm>
#include <utility>

#include "board/layout.h"

namespace board {

// Holds the state of the window's controls and tells the surface when something visible has
// changed. Labels, shapes and lines report the area to redraw, while text boxes and buttons report
// only that a widget changed. Setters store the new value before they notify the surface or run a
// Change handler, so whoever is called sees the new state. Most setters that could repaint return
// early when the value is the same, but setting a label's caption or place does not.
Label::Label(Surface& surface, const LabelProps& props)
    : surface_(surface),
      box_(props.box),
      style_(props.style),
      caption_(props.caption),
      tag_(props.tag),
      visible_(props.visible),
      enabled_(props.enabled) {
    // A self-sizing label takes the size of its caption in the font at hand,
    // which may differ from the one the layout was measured with.
    fitCaption();
}

void Label::setCaption(const std::u16string& caption) {
    // Taken before the caption changes, because a self-sizing label may shrink and its old area
    // must be redrawn too. The same caption set again still raises Change, and so does one set on
    // a hidden label.
    const RectF before = rect();
    caption_ = caption;
    fitCaption();
    repaint(before);
    if (onChange) {
        onChange();
    }
}

// Only the size follows the caption; left and top stay where they are.
void Label::fitCaption() {
    if (style_.autoSize) {
        const SizeF size = surface_.metrics().size(caption_, style_.font);
        box_.width = size.width;
        box_.height = size.height;
    }
}

void Label::setLeft(double left) {
    moveTo(left, box_.top);
}

void Label::setTop(double top) {
    moveTo(box_.left, top);
}

// Old and new place are redrawn together: a label 300 wide moved from left 0 to 1500 marks 0 to
// 1800.
void Label::moveTo(double left, double top) {
    const RectF before = rect();
    box_.left = left;
    box_.top = top;
    repaint(before);
}

void Label::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    // Marked directly, since repaint() skips a hidden label and would leave a label just hidden on
    // the screen.
    surface_.dirty(rect());
}

void Label::setForeColor(Color color) {
    if (color == style_.foreColor) {
        return;
    }
    style_.foreColor = color;
    repaint(rect());
}

void Label::click() {
    if (visible_ && enabled_ && onClick) {
        onClick();
    }
}

void Label::repaint(const RectF& before) const {
    if (visible_) {
        surface_.dirty(before.united(rect()));
    }
}

Shape::Shape(Surface& surface, const ShapeProps& props)
    : surface_(surface), box_(props.box), style_(props.style), visible_(props.visible) {}

void Shape::setFillColor(Color color) {
    if (color == style_.fillColor) {
        return;
    }
    style_.fillColor = color;
    // A hidden shape only keeps the colour; showing it later marks its area.
    if (visible_) {
        surface_.dirty(rect());
    }
}

void Shape::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    surface_.dirty(rect());
}

Line::Line(Surface& surface, const LineProps& props)
    : surface_(surface),
      from_(props.from),
      to_(props.to),
      color_(props.color),
      pixels_(props.pixels),
      visible_(props.visible) {}

void Line::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    surface_.dirty(rect());
}

// The ends may come in either order, so the smaller coordinates give the corner. A level line from
// x 300 to x 100 starts at 100 with width 200 and height 0; growing it by half the line's
// thickness gives it an area to redraw.
RectF Line::rect() const {
    const double half = pixels_ * layout::kTwipsPerPixel / 2.0;
    const double left = std::min(from_.x, to_.x);
    const double top = std::min(from_.y, to_.y);
    const RectF between{left, top, std::max(from_.x, to_.x) - left, std::max(from_.y, to_.y) - top};
    return between.grownBy(half);
}

TextBox::TextBox(Surface& surface, const TextBoxProps& props)
    : surface_(surface),
      box_(props.box),
      style_(props.style),
      text_(props.text),
      visible_(props.visible) {}

void TextBox::setText(const std::u16string& text) {
    // Unchanged text stops here, so a Change handler that sets the same text again does not call
    // itself without end.
    if (text == text_) {
        return;
    }
    text_ = text;
    surface_.widgetChanged();
    if (onChange) {
        onChange();
    }
}

void TextBox::setForeColor(Color color) {
    if (color == style_.foreColor) {
        return;
    }
    style_.foreColor = color;
    surface_.widgetChanged();
}

Button::Button(Surface& surface, const ButtonProps& props)
    : surface_(surface),
      box_(props.box),
      font_(props.font),
      backColor_(props.backColor),
      caption_(props.caption) {}

void Button::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    surface_.widgetChanged();
}

void Button::click() {
    // A button without a handler ignores the click.
    if (enabled_ && onClick) {
        onClick();
    }
}

}  // namespace board
