#include "board/controls.h"

#include <utility>

namespace board {

namespace {
constexpr double kTwipsPerPixel = 15.0;
}

Label::Label(Surface& surface, const LabelSpec& spec)
    : surface_(surface),
      box_(spec.box),
      style_(spec.style),
      caption_(spec.caption),
      tag_(spec.tag),
      visible_(spec.visible),
      enabled_(spec.enabled) {
    // A self-sizing label takes the size of its caption in the font at hand,
    // which may differ from the one the layout was measured with.
    fitCaption();
}

void Label::setCaption(const QString& caption) {
    const QRectF before = rect();
    caption_ = caption;
    fitCaption();
    repaint(before);
    if (onChange) {
        onChange();
    }
}

void Label::fitCaption() {
    if (style_.autoSize) {
        const QSizeF size = surface_.metrics().size(caption_, style_.font);
        box_.width = size.width();
        box_.height = size.height();
    }
}

void Label::setLeft(double left) {
    moveTo(left, box_.top);
}

void Label::setTop(double top) {
    moveTo(box_.left, top);
}

void Label::moveTo(double left, double top) {
    const QRectF before = rect();
    box_.left = left;
    box_.top = top;
    repaint(before);
}

void Label::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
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

void Label::repaint(const QRectF& before) const {
    if (visible_) {
        surface_.dirty(before.united(rect()));
    }
}

Shape::Shape(Surface& surface, const ShapeSpec& spec)
    : surface_(surface), box_(spec.box), style_(spec.style), visible_(spec.visible) {}

void Shape::setFillColor(Color color) {
    if (color == style_.fillColor) {
        return;
    }
    style_.fillColor = color;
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

Line::Line(Surface& surface, const LineSpec& spec)
    : surface_(surface),
      from_(spec.from),
      to_(spec.to),
      color_(spec.color),
      pixels_(spec.pixels),
      visible_(spec.visible) {}

void Line::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    surface_.dirty(rect());
}

QRectF Line::rect() const {
    const double half = pixels_ * kTwipsPerPixel / 2.0;
    return QRectF(from_, to_).normalized().adjusted(-half, -half, half, half);
}

TextBox::TextBox(Surface& surface, const TextBoxSpec& spec)
    : surface_(surface),
      box_(spec.box),
      style_(spec.style),
      text_(spec.text),
      visible_(spec.visible) {}

void TextBox::setText(const QString& text) {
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

Button::Button(Surface& surface, const ButtonSpec& spec)
    : surface_(surface),
      box_(spec.box),
      font_(spec.font),
      backColor_(spec.backColor),
      caption_(spec.caption) {}

void Button::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    surface_.widgetChanged();
}

void Button::click() {
    if (enabled_ && onClick) {
        onClick();
    }
}

}  // namespace board
