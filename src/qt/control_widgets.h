// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "board/form_host.h"
#include "qt/realtime_driver.h"
#include "scene/device_geometry.h"

namespace qt {

// The buttons Start, Reset and Command1 ("HP") and the time box Time as real
// widgets on the board (focus, typing, input methods and accessibility come
// with them), kept in step with the form in both directions: the model's
// changes reach them through its surface, their clicks and edits reach the
// model through the host. A focused button is pressed by Enter or Space and
// shows a dotted focus rectangle inside its border.
class ControlWidgets {
  public:
    ControlWidgets(QWidget& board, board::FormHost& host, RealTimeDriver& driver);
    ControlWidgets(const ControlWidgets&) = delete;
    ControlWidgets& operator=(const ControlWidgets&) = delete;

    // Places and styles the widgets for a freshly built form; Time gets the
    // keyboard focus, first in the focus order Time, Start, Reset, HP.
    void bind(board::Form& form);
    // Takes the state of the open form's buttons and time box.
    void sync();
    // Places and sizes the widgets and their fonts at the board's scale (a
    // board shown smaller has smaller buttons and time box).
    void setGeometry(const scene::DeviceGeometry& geometry);

    QLineEdit& time() { return *time_; }
    // The widget of Start, Reset or Command1; any other pointer is a fault
    // of the caller and ends the program with a message.
    QPushButton& button(board::Button board::Form::*control);

  private:
    struct BoundButton {
        board::Button board::Form::*control;
        QPushButton* widget;
    };

    void styleButton(const board::Button& button, QPushButton& widget) const;
    void styleTime(const board::TextBox& box);

    board::FormHost& host_;
    RealTimeDriver& driver_;
    scene::DeviceGeometry geometry_;
    QLineEdit* time_;  // owned by the board widget
    std::array<BoundButton, 3> buttons_;
};

}  // namespace qt
