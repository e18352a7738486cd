// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/form_host.h"
#include "scene/device_geometry.h"

namespace web {

// The buttons Start, Reset and Command1 ("HP") and the time box Time as the
// page's own <button>s and <input> over the board, kept in step with the
// form: their places, captions, faces and colours from the model (scaled
// with the board), their state after every change. Their clicks and typing
// come back as page events.
class PageControls {
  public:
    explicit PageControls(board::FormHost& host) : host_(host) {}

    // Styles the controls for a freshly built form and gives the time box
    // the focus, first in the focus order Time, Start, Reset, HP.
    void bind(const board::Form& form);
    // Takes the state of the open form's buttons and time box.
    void sync();
    // Places and sizes them for the board's fit (CSS pixels at a ratio of 1).
    void setGeometry(const scene::DeviceGeometry& cssGeometry);

  private:
    void style(const board::Form& form);

    board::FormHost& host_;
    scene::DeviceGeometry geometry_;
};

}  // namespace web
