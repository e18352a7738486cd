// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "board/clock.h"
#include "board/form_host.h"
#include "board/services.h"

namespace bench {

// The text sizes of a board that has no form: never asked.
class NoMetrics : public board::TextMetrics {
  public:
    board::SizeF size(const std::u16string&, const board::Font&) const override { return {}; }
};

// What a bare reference loop drives in place of the game: a clock and a host
// with no form, for a front end's real-time driver or page loop to run.
struct BareHost {
    board::Clock clock;
    const NoMetrics metrics{};
    board::FormHost host{clock, metrics};
};

}  // namespace bench
