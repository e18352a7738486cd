// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/form_binding.h"

#include <utility>

namespace frontend {

// Moves one set of hooks onto whichever form the host has open. Construction subscribes to later
// forms and binds one already open, without calling the opened hook for it; binding always unhooks
// the previous form first.
FormBinding::FormBinding(board::FormHost& host, FormHooks hooks)
    : host_(host), hooks_(std::move(hooks)) {
    host_.onOpened = [this](board::Form& form) {
        bind(form);
        if (hooks_.opened) {
            hooks_.opened(form);
        }
    };
    if (board::Form* form = host_.form()) {
        bind(*form);
    }
}

FormBinding::~FormBinding() {
    // The callback captures this, so the host must not keep it beyond the destructor.
    host_.onOpened = nullptr;
    unbind();
}

void FormBinding::bind(board::Form& form) {
    unbind();
    bound_ = &form;
    form.surface().onDirty = hooks_.changed;
    form.surface().onWidgetChanged = hooks_.controlsChanged;
    if (hooks_.bound) {
        hooks_.bound(form);
    }
}

void FormBinding::unbind() {
    // Only the pointers are compared: a bound form that is no longer the host's open one may be
    // gone, so it is not dereferenced.
    if (bound_ && bound_ == host_.form()) {
        bound_->surface().onDirty = nullptr;
        bound_->surface().onWidgetChanged = nullptr;
    }
    bound_ = nullptr;
}

}  // namespace frontend
