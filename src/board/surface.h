// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "board/geometry.h"
#include "board/services.h"

namespace board {

// What the controls of one window share: the text metrics for labels that
// size themselves, and the hooks through which a front end learns that
// something visible changed. Areas are in twips.
class Surface {
  public:
    explicit Surface(const TextMetrics& metrics) : metrics_(metrics) {}
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    const TextMetrics& metrics() const { return metrics_; }

    // An area of the board must be painted again.
    std::function<void(const RectF& twips)> onDirty;
    // A button or text box changed (the front end keeps its widgets in step).
    std::function<void()> onWidgetChanged;

    void dirty(const RectF& twips) const {
        if (onDirty) {
            onDirty(twips);
        }
    }
    void widgetChanged() const {
        if (onWidgetChanged) {
            onWidgetChanged();
        }
    }

  private:
    const TextMetrics& metrics_;
};

}  // namespace board
