// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <string>

// What the monkey throws at the game: its dice, and the texts it types into
// the time box and gives as names.
namespace reliability_test {

// Every choice of one session comes from one seeded generator, so a session
// plays again exactly from its seed.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    bool chance(double p) { return std::bernoulli_distribution(p)(engine_); }
    // A whole number from lo to hi, both included.
    std::int64_t between(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
    }
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(engine_);
    }
    // A whole number from lo to hi (lo >= 1), spread evenly over its orders
    // of magnitude: short waits are common, long ones still come.
    std::int64_t spread(std::int64_t lo, std::int64_t hi);

  private:
    std::mt19937_64 engine_;
};

// Mixes a run's seed with a session's number into that session's seed.
std::uint64_t sessionSeed(std::uint64_t runSeed, std::uint64_t session);

// Text a player might type into the time box: numbers small, huge, negative
// and with exponents, empty text, garbage, full-width digits, 10,000 characters.
std::u16string timeBoxText(Dice& dice);

// A name given to the name prompt: empty, commas, double quotes, Japanese,
// characters code page 932 cannot hold, control characters, 1,000 characters.
std::u16string playerName(Dice& dice);

// A draw for the random source, often one at its very ends (0 and the
// largest float below 1).
float oddDraw(Dice& dice);

// At most `length` characters of a text, for messages.
std::string shortText(const std::u16string& text, int length = 40);
// The short text in double quotes.
std::string inQuotes(const std::u16string& text);

}  // namespace reliability_test
