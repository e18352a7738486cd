// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "board/form_host.h"
#include "board/geometry.h"

namespace frontend {

// What a front end does for the form it shows: repaint a changed area of the
// board, bring its buttons and time box in step with the model, and take a
// newly bound form (its caption, its controls).
struct FormHooks {
    std::function<void(const board::RectF& twips)> changed;
    std::function<void()> controlsChanged;
    std::function<void(board::Form& form)> bound;
    // Only for a form the host opened later (the window shown anew).
    std::function<void(board::Form& form)> opened;
};

// Keeps a front end bound to the window's open form: the one open now, and
// each one the host opens later (at "Reset" and when the player plays on).
// Only the open form is surely alive: a closed one may still be finishing its
// last handler, and its hooks then ask only for harmless repaints; they are
// taken from it only while it is the open one.
class FormBinding {
  public:
    FormBinding(board::FormHost& host, FormHooks hooks);
    ~FormBinding();
    FormBinding(const FormBinding&) = delete;
    FormBinding& operator=(const FormBinding&) = delete;

  private:
    void bind(board::Form& form);
    void unbind();

    board::FormHost& host_;
    FormHooks hooks_;
    board::Form* bound_ = nullptr;  // only to unhook it
};

}  // namespace frontend
