// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/system_random.h"

#include <chrono>

namespace board {

SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}

void SystemRandom::reseed(std::int64_t clockMs) {
    const auto wall =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto clock = static_cast<std::uint64_t>(clockMs);
    std::seed_seq seq{static_cast<std::uint32_t>(engine_()), static_cast<std::uint32_t>(clock),
                      static_cast<std::uint32_t>(clock >> 32), static_cast<std::uint32_t>(wall),
                      static_cast<std::uint32_t>(wall >> 32)};
    engine_.seed(seq);
}

float SystemRandom::draw() {
    // 24 random bits make a float in [0, 1) that can never round up to 1,
    // which std::generate_canonical does not promise.
    return static_cast<float>(engine_() >> 40) * 0x1p-24f;
}

}  // namespace board
