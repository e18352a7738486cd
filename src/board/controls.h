// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board/font.h"
#include "board/geometry.h"
#include "board/surface.h"

// The controls of the game window, with the properties and events the game
// relies on. Places and sizes are twips (double), colours 0x00BBGGRR.
namespace board {

using Color = std::uint32_t;

struct LabelStyle {
    Font font;
    Color foreColor = 0x000000;
    Color backColor = 0xC0C0C0;
    bool autoSize = false;  // sizes itself to its caption; otherwise wraps at its width
    bool clear = false;     // transparent background: only the text is drawn
    bool centred = false;
    bool border = false;  // a single-line border
};

// A label as the layout creates it.
struct LabelProps {
    RectF box;
    LabelStyle style;
    std::u16string caption;
    std::u16string tag;
    bool visible = true;
    bool enabled = true;
};

class Label {
  public:
    Label(Surface& surface, const LabelProps& props);
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    const std::u16string& caption() const { return caption_; }
    // Raises the Change event at once, inside this call.
    void setCaption(const std::u16string& caption);
    const std::u16string& tag() const { return tag_; }
    void setTag(const std::u16string& tag) { tag_ = tag; }

    double left() const { return box_.left; }
    double top() const { return box_.top; }
    double width() const { return box_.width; }
    double height() const { return box_.height; }
    void setLeft(double left);
    void setTop(double top);
    RectF rect() const { return box_; }

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    Color foreColor() const { return style_.foreColor; }
    void setForeColor(Color color);
    const LabelStyle& style() const { return style_; }

    // A click reaches the Click event only while the label is visible and enabled.
    void click();

    std::function<void()> onClick;
    std::function<void()> onChange;

  private:
    void moveTo(double left, double top);
    void fitCaption();
    void repaint(const RectF& before) const;

    Surface& surface_;
    RectF box_;
    LabelStyle style_;
    std::u16string caption_;
    std::u16string tag_;
    bool visible_;
    bool enabled_;
};

// A caption a label will show later, in the text colour it will have then.
struct LaterCaption {
    const Label* label = nullptr;
    std::u16string caption;
    Color foreColor = 0;
};

struct ShapeStyle {
    Color fillColor = 0xFFFFFF;
    bool filled = false;  // solid fill, or only the outline
    Color borderColor = 0x000000;
    int borderPixels = 1;
};

// A circle: the largest circle centred in its box.
struct ShapeProps {
    RectF box;
    ShapeStyle style;
    bool visible = true;
};

class Shape {
  public:
    Shape(Surface& surface, const ShapeProps& props);
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    double left() const { return box_.left; }
    double top() const { return box_.top; }
    double width() const { return box_.width; }
    double height() const { return box_.height; }
    RectF rect() const { return box_; }
    Color fillColor() const { return style_.fillColor; }
    void setFillColor(Color color);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    const ShapeStyle& style() const { return style_; }

  private:
    Surface& surface_;
    RectF box_;
    ShapeStyle style_;
    bool visible_;
};

struct LineProps {
    PointF from, to;
    Color color = 0x000000;
    int pixels = 1;
    bool visible = true;
};

class Line {
  public:
    Line(Surface& surface, const LineProps& props);
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    PointF from() const { return from_; }
    PointF to() const { return to_; }
    Color color() const { return color_; }
    int pixels() const { return pixels_; }
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // The area it covers, its width included.
    RectF rect() const;

  private:
    Surface& surface_;
    PointF from_, to_;
    Color color_;
    int pixels_;
    bool visible_;
};

struct TextBoxStyle {
    Font font;
    Color foreColor = 0x000000;
    Color backColor = 0xFFFFFF;
    bool centred = false;
};

struct TextBoxProps {
    RectF box;
    TextBoxStyle style;
    std::u16string text;
    bool visible = true;
};

class TextBox {
  public:
    TextBox(Surface& surface, const TextBoxProps& props);
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    const std::u16string& text() const { return text_; }
    // By code or by typing: when the text changes, the Change event runs at once.
    void setText(const std::u16string& text);
    Color foreColor() const { return style_.foreColor; }
    void setForeColor(Color color);
    bool visible() const { return visible_; }
    RectF rect() const { return box_; }
    const TextBoxStyle& style() const { return style_; }

    std::function<void()> onChange;

  private:
    Surface& surface_;
    RectF box_;
    TextBoxStyle style_;
    std::u16string text_;
    bool visible_;
};

struct ButtonProps {
    RectF box;
    Font font;
    Color backColor = 0xC0C0C0;
    std::u16string caption;
};

class Button {
  public:
    Button(Surface& surface, const ButtonProps& props);
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    const std::u16string& caption() const { return caption_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    Color backColor() const { return backColor_; }
    const Font& font() const { return font_; }
    RectF rect() const { return box_; }

    // A click reaches the Click event only while the button is enabled.
    void click();

    std::function<void()> onClick;

  private:
    Surface& surface_;
    RectF box_;
    Font font_;
    Color backColor_;
    std::u16string caption_;
    bool enabled_ = true;
};

}  // namespace board
