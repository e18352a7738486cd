// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/control_widgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

#include "frontend/hosted_controls.h"
#include "qt/board_values.h"
#include "qt/fonts.h"
#include "qt/geometry.h"

namespace qt {
namespace {

// A button as the original platform's: Enter presses it as Space does, and
// while it has the focus its focus mark shows it.
class GameButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

    static constexpr int kFocusInset = frontend::kFocusMarkInset;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that bit is masked out first. With Ctrl,
        // Shift or Alt held, the key goes to QPushButton instead.
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            // Emits the same clicked signal as the mouse, so both take one path to the model.
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!hasFocus()) {
            return;
        }
        QPainter painter(this);
        QPen dots(qtColor(frontend::kButtonCaption), 1);
        // Dash lengths count in pen widths: one pixel drawn, one left out.
        dots.setDashPattern({1, 1});
        painter.setPen(dots);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, hence the
        // extra 1. With an inset of 4 on a button 100 wide, the rectangle is 91 wide and its
        // outline runs from pixel 4 to 95, leaving 4 free on either side.
        painter.drawRect(
            rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
    }
};

// Without a pixel area the result is a null rectangle, which gives the widget no size.
QRect widgetRect(const board::RectF& twips, const scene::DeviceGeometry& geometry) {
    if (const std::optional<scene::DeviceRect> area =
            geometry.pixelArea(twips, geometry.clientRect(), 0)) {
        return {area->left, area->top, area->width, area->height};
    }
    return {};
}

// Gives the "#rrggbb" form that style sheets read, without alpha: (255, 128, 0) becomes "#ff8000".
QString cssColour(QColor colour) {
    return colour.name(QColor::HexRgb);
}

}  // namespace

ControlWidgets::ControlWidgets(QWidget& board, board::FormHost& host, RealTimeDriver& driver)
    : host_(host),
      driver_(driver),
      time_(new QLineEdit(&board)),
      buttons_{{{frontend::kHostedButtons[0], new GameButton(&board)},
                {frontend::kHostedButtons[1], new GameButton(&board)},
                {frontend::kHostedButtons[2], new GameButton(&board)}}} {
    time_->setAlignment(Qt::AlignCenter);
    time_->setTextMargins(0, 0, 0, 0);
    // textEdited comes only from the user's edits, not from setText(), so the text sync() writes
    // does not come back here as typing.
    QObject::connect(time_, &QLineEdit::textEdited, [this](const QString& text) {
        driver_.input([&] { host_.typeText(boardText(text)); });
        sync();  // the model may refuse it (a dialog is open) or change it
    });
    for (const BoundButton& bound : buttons_) {
        bound.widget->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(bound.widget, &QPushButton::clicked, [this, control = bound.control] {
            driver_.input([&] { host_.clickButton(control); });
            sync();
        });
    }
    // Links neighbours in pairs, so the order of buttons_ is the tab order after the time box.
    QWidget* previous = time_;
    for (const BoundButton& bound : buttons_) {
        QWidget::setTabOrder(previous, bound.widget);
        previous = bound.widget;
    }
}

QPushButton& ControlWidgets::button(board::Button board::Form::*control) {
    for (const BoundButton& bound : buttons_) {
        if (bound.control == control) {
            return *bound.widget;
        }
    }
    // Every button of the form has its widget, so only a caller's fault gets
    // here; answering with another button would press the wrong one.
    qFatal("ControlWidgets::button: no widget for that button of the form");
}

// The style methods set what stays put between bindings, such as place, font and back colour;
// sync() then adds the state that changes during play. Focus comes last, once the time box has its
// visibility.
void ControlWidgets::bind(board::Form& form) {
    for (const BoundButton& bound : buttons_) {
        styleButton(form.*bound.control, *bound.widget);
    }
    styleTime(form.Time);
    sync();
    time_->setFocus(Qt::OtherFocusReason);
}

void ControlWidgets::setGeometry(const scene::DeviceGeometry& geometry) {
    // Kept even while no form is open, so that the next bind() places the widgets by it.
    geometry_ = geometry;
    if (board::Form* form = host_.form()) {
        for (const BoundButton& bound : buttons_) {
            styleButton(form->*bound.control, *bound.widget);
        }
        styleTime(form->Time);
    }
}

void ControlWidgets::styleButton(const board::Button& button, QPushButton& widget) const {
    widget.setText(qtText(button.caption()));
    widget.setFont(qtFont(button.font(), geometry_.scale()));
    widget.setGeometry(widgetRect(button.rect(), geometry_));
    // The graphical style: the back colour fills the whole button.
    const QColor back = qtColor(button.backColor());
    // The border is derived from the back colour: a grey of 160 gets a border based on 208, or on
    // 100 while the button has the focus.
    widget.setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %4;"
                                        " border: 2px outset %2; padding: 0; }"
                                        "QPushButton:pressed { border-style: inset; }"
                                        "QPushButton:disabled { color: %5; }"
                                        "QPushButton:focus { border-color: %3; }")
                             .arg(cssColour(back), cssColour(back.lighter(130)),
                                  cssColour(back.darker(160)),
                                  cssColour(qtColor(frontend::kButtonCaption)),
                                  cssColour(qtColor(frontend::kDisabledButtonCaption))));
}

void ControlWidgets::styleTime(const board::TextBox& box) {
    time_->setFont(qtFont(box.style().font, geometry_.scale()));
    time_->setGeometry(widgetRect(box.rect(), geometry_));
    // Changes a copy of the current palette, so the text colour set by sync() survives.
    QPalette palette = time_->palette();
    palette.setColor(QPalette::Base, qtColor(box.style().backColor));
    time_->setPalette(palette);
}

// Copies from the model to the widgets only. Without an open form they keep their last state.
void ControlWidgets::sync() {
    board::Form* form = host_.form();
    if (!form) {
        return;
    }
    for (const BoundButton& bound : buttons_) {
        bound.widget->setEnabled((form->*bound.control).enabled());
    }
    const board::TextBox& box = form->Time;
    // Written only when different, because setText() moves the cursor to the end, which would
    // disturb typing in the middle of the text.
    if (const QString text = qtText(box.text()); time_->text() != text) {
        time_->setText(text);
    }
    const QColor fore = qtColor(box.foreColor());
    // Compared first too, so that an unchanged colour does not set the palette again.
    if (time_->palette().color(QPalette::Text) != fore) {
        QPalette palette = time_->palette();
        palette.setColor(QPalette::Text, fore);
        time_->setPalette(palette);
    }
    time_->setVisible(box.visible());
}

}  // namespace qt
