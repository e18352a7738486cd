// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/hosted_controls.h"

namespace frontend {

// Walks the focus places in a circle and stops at the first other place that the caller's
// predicate accepts.
std::size_t nextInFocusOrder(std::size_t from, int step,
                             const std::function<bool(std::size_t place)>& canTakeFocus) {
    const auto places = static_cast<long>(kFocusPlaces);
    for (long i = 1; i < places; ++i) {
        // The added places keep a step back from going negative: of 4 places, from 0 with step -1,
        // -1 % 4 is -1, and -1 + 4 gives 3.
        const long next = ((static_cast<long>(from) + step * i) % places + places) % places;
        if (canTakeFocus(static_cast<std::size_t>(next))) {
            return static_cast<std::size_t>(next);
        }
    }
    return from;
}

}  // namespace frontend
