// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

#include "board/services.h"

namespace board {

// The game's real random source: a 64-bit Mersenne Twister whose every
// re-seed mixes the clock (and the wall-clock nanoseconds) into the state
// it already has, so re-seeding twice in one millisecond still gives fresh
// draws.
class SystemRandom : public Random {
  public:
    SystemRandom();
    void reseed(std::int64_t clockMs) override;
    float draw() override;

  private:
    std::mt19937_64 engine_;
};

}  // namespace board
