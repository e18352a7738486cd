// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "monkey.h"

// Whole games played by a seeded monkey. The run is bounded by default; the
// test program's environment sets a longer or another one:
//   KELVORA_MONKEY_SEED     the run's seed (sessions take theirs from it)
//   KELVORA_MONKEY_GAMES    how many games end before the run stops
//   KELVORA_MONKEY_SESSION  play only this session of the run, to replay a failure
namespace {

constexpr std::uint64_t kDefaultSeed = 20240613;
constexpr std::uint64_t kDefaultGames = 3500;

std::optional<std::uint64_t> fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long number = std::strtoull(value, &end, 0);
    if (*end != '\0' || errno != 0) {
        ADD_FAILURE() << name << " is not a number: " << value;
        return std::nullopt;
    }
    return number;
}

std::string placeOf(std::uint64_t seed, std::uint64_t session) {
    return "KELVORA_MONKEY_SEED=" + std::to_string(seed) +
           " KELVORA_MONKEY_SESSION=" + std::to_string(session);
}

void report(const reliability_test::Tally& t) {
    std::cout << "monkey: " << t.games << " games in " << t.sessions << " sessions (" << t.endedByNo
              << " ended by No), " << t.resets << " resets, " << t.events << " events, "
              << t.dialogs << " dialogs, " << t.refused
              << " clicks and typing refused behind a dialog, " << t.saves << " saves read back, "
              << t.ticks << " timer ticks; net scores from " << t.lowestNet << " to "
              << t.highestNet << "\n";
}

TEST(Monkey, PlaysWholeGamesWithoutBreakingARule) {
    const std::uint64_t seed = fromEnvironment("KELVORA_MONKEY_SEED").value_or(kDefaultSeed);
    const std::uint64_t games = fromEnvironment("KELVORA_MONKEY_GAMES").value_or(kDefaultGames);
    const std::optional<std::uint64_t> only = fromEnvironment("KELVORA_MONKEY_SESSION");
    std::cout << "monkey: KELVORA_MONKEY_SEED=" << seed << " KELVORA_MONKEY_GAMES=" << games
              << "\n";

    reliability_test::Tally tally;
    for (std::uint64_t session = only.value_or(0); tally.games < games; ++session) {
        reliability_test::Session play(reliability_test::sessionSeed(seed, session),
                                       placeOf(seed, session), tally);
        if (const std::optional<std::string> failure = play.play(games)) {
            FAIL() << *failure;
        }
        if (only) {
            break;
        }
    }
    report(tally);
    EXPECT_EQ(tally.saves, tally.games) << "every game that ended saved once";
    EXPECT_GT(tally.highestNet, 0) << "no click ever scored";
}

}  // namespace
