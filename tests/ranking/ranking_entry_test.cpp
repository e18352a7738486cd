// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_entry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ranking_fixtures.h"
#include "support/fakes.h"

using namespace ranking_test;
using testing_support::FakeDialogs;
using testing_support::ShownDialog;

namespace {

// Given to each EnterRanking call below; the placement test expects it back as the title of every
// dialog shown.
const std::u16string kTitle = u"二酸化炭素";
const std::u16string kCrLf = u"\r\n";

// The expected text of the name prompt: the place announcement, a CR LF, then the request for a
// name, with no line break after it. One operand of the first + must be a std::u16string, since
// two char16_t pointers cannot be added.
std::u16string prompt(const char16_t* firstLine) {
    return firstLine + kCrLf + u"名前を入力してください。";
}

// The heading and ten lines, each line given without its CR LF.
std::u16string table(std::initializer_list<const char16_t*> lines) {
    std::u16string text = u"＊＊＊ランキング＊＊＊" + kCrLf;
    for (const char16_t* line : lines) {
        // The CR LF follows the last line too, so the expected text ends with a line break.
        text += line + kCrLf;
    }
    return text;
}

// A score column of six characters stands between two runs of four spaces, so 42 comes after eight
// spaces in all. The place number is not padded: the line of place 10 is one character longer
// before its score. An empty slot still shows its 0 and the four spaces in front of the missing
// name.
TEST(RankingTableText, LaysOutThreeEntriesAndSevenEmptySlotsColumnForColumn) {
    const RankingTable threeEntries = tableOf({{42, u"たろう"}, {35, u"はなこ"}, {-5, u"じろう"}});
    EXPECT_EQ(ranking::tableText(threeEntries), table({
                                                    u" 1 位        42    たろう",
                                                    u" 2 位        35    はなこ",
                                                    u" 3 位        -5    じろう",
                                                    u" 4 位         0    ",
                                                    u" 5 位         0    ",
                                                    u" 6 位         0    ",
                                                    u" 7 位         0    ",
                                                    u" 8 位         0    ",
                                                    u" 9 位         0    ",
                                                    u" 10 位         0    ",
                                                }));
}

// The column fits every 16-bit score: -32768 fills all six characters, and 32767 leaves one space
// in front. The minus sign counts as one of the six, so -5 gets four spaces where 7 gets five.
TEST(RankingTableText, RightAlignsEveryScoreInSixCharacters) {
    const std::pair<std::int16_t, const char16_t*> cases[] = {
        {12345, u" 12345"}, {-32768, u"-32768"}, {7, u"     7"},     {32767, u" 32767"},
        {0, u"     0"},     {-5, u"    -5"},     {-1234, u" -1234"},
    };
    for (const auto& [score, column] : cases) {
        EXPECT_EQ(ranking::scoreColumn(score), column) << score;
    }
}

// Entry 0 goes to slot 1, as the table's slots are counted from 1; index 0 of its arrays is not
// written. Ten entries fill the ranked slots and leave work slot 11 to the caller.
RankingTable tableFrom(const std::vector<Slot>& entries) {
    RankingTable table;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        table.RankScore[i + 1] = entries[i].score;
        table.RankName[i + 1] = entries[i].name;
    }
    return table;
}

// Names the entries A, B, C and so on in the order given, so that entries with equal scores can
// still be told apart after the sort.
std::vector<Slot> scores(std::initializer_list<std::int16_t> values) {
    std::vector<Slot> out;
    char16_t name = u'A';
    for (const std::int16_t value : values) {
        out.push_back({value, std::u16string(1, name++)});
    }
    return out;
}

// An empty slot is a score of 0 with no name, not a missing entry, so it takes part in the
// ranking: a score of -3 ranks below ten of them. The count must not be negative, since the cast
// would turn it into a huge size.
std::vector<Slot> emptySlots(int n) {
    return std::vector<Slot>(static_cast<std::size_t>(n), Slot{0, std::u16string()});
}

// The first list is taken by value, so appending to it leaves the caller's list as it was.
std::vector<Slot> join(std::vector<Slot> a, const std::vector<Slot>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One game's entry into a stored table, by the exchange sort of slots 1 to 11
// with the new entry winning its ties. The stored entries of scores() are
// named A, B, ... from slot 1, and an empty slot (0 points, no name) shows as
// _; the new entry is N (typed as "N", or cancelled and so with no name), and
// the work slot W holds 777 "W" before the call. The order lists slots 1 to
// 10 and, after the bar, slot 11: W there means that the table was left as it
// was.
struct EntryCase {
    const char* what;
    std::vector<Slot> stored;  // slots 1 to 10
    std::int16_t finalScore;
    bool named;                  // false: the player cancels the name prompt
    std::u16string firstDialog;  // the prompt, or the message outside the top ten
    const char* order;
};

const EntryCase kEntryCases[] = {
    {"ten empty slots, 12 points", emptySlots(10), 12, true, prompt(u"第 1 位です。"),
     "N_________|_"},
    {"ten empty slots, -3 points", emptySlots(10), -3, true, u"得点は-3点でした。", "__________|W"},
    {"ten empty slots, 0 points", emptySlots(10), 0, true, prompt(u"第 1 位です。"),
     "N_________|_"},
    {"a cancelled name", emptySlots(10), 7, false, prompt(u"第 1 位です。"), "N_________|_"},
    {"rank 3", join(scores({50, 40}), emptySlots(8)), 30, true, prompt(u"第 3 位です。"),
     "ABN_______|_"},
    // A first player's 0 points among empty slots, passed by a second
    // player's 1: the stored entry is the one cut, the empty slots stay.
    {"a stored 0 among empty slots passed by 1", join(scores({0}), emptySlots(9)), 1, true,
     prompt(u"第 1 位です。"), "N_________|A"},
    {"every stored score above 5", scores({50, 40, 30, 20, 10, 9, 8, 7, 6, 6}), 5, true,
     u"得点は 5点でした。", "ABCDEFGHIJ|W"},
    {"just above the lowest of ten", scores({100, 90, 80, 70, 60, 50, 40, 30, 20, 10}), 15, true,
     prompt(u"第 10 位です。"), "ABCDEFGHIN|J"},
    {"a new 40 against a stored 40", scores({50, 40, 30, 20, 10, 9, 8, 7, 6, 5}), 40, true,
     prompt(u"第 2 位です。"), "ANBCDEFGHI|J"},
    // B goes to slot 11 when N passes it and comes back behind C.
    {"a new 45 among stored 40s", scores({50, 40, 40, 30, 20, 10, 5, 3, 2, 1}), 45, true,
     prompt(u"第 2 位です。"), "ANCBDEFGHI|J"},
    {"three stored 40s passed", scores({50, 40, 40, 40, 30, 20, 10, 5, 3, 2}), 45, true,
     prompt(u"第 2 位です。"), "ANCDBEFGHI|J"},
    {"a new 35 against two stored 30s", scores({50, 40, 40, 30, 30, 20, 10, 5, 3, 2}), 35, true,
     prompt(u"第 4 位です。"), "ABCNEDFGHI|J"},
    {"ten stored 0s, 0 points", scores({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0, true,
     prompt(u"第 1 位です。"), "NBCDEFGHIJ|A"},
    {"equal to all ten", scores({9, 9, 9, 9, 9, 9, 9, 9, 9, 9}), 9, true, prompt(u"第 1 位です。"),
     "NBCDEFGHIJ|A"},
    // The first of ten equal entries is the one that drops out.
    {"above ten equal entries", scores({40, 40, 40, 40, 40, 40, 40, 40, 40, 40}), 50, true,
     prompt(u"第 1 位です。"), "NBCDEFGHIJ|A"},
    {"an out-of-order table with equal scores", scores({5, 30, 10, 30, 0, -2, 40, 0, 1, 2}), 20,
     true, prompt(u"第 4 位です。"), "GDBNCAJIHE|F"},
    {"alternating equal scores", scores({10, 20, 10, 20, 10, 20, 10, 20, 10, 20}), 15, true,
     prompt(u"第 6 位です。"), "BDFHJNGAIE|C"},
    {"a rising table", scores({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 5, true, prompt(u"第 6 位です。"),
     "JIHGFNEDCB|A"},
    {"ties on both sides of the new entry", scores({3, 3, 3, 2, 2, 2, 1, 1, 1, 0}), 2, true,
     prompt(u"第 4 位です。"), "ABCNEFDHIG|J"},
    // Outside the top ten the sort never runs: the order and slot 11 stay.
    {"an out-of-order table, outside the top ten", scores({15, 30, 20, 12, 11, 40, 13, 14, 16, 17}),
     5, true, u"得点は 5点でした。", "ABCDEFGHIJ|W"},
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.what;
}

// The slots that the case's order names.
std::vector<Slot> slotsInOrder(const EntryCase& c) {
    std::map<char, Slot> named{
        {'N', {c.finalScore, c.named ? u"N" : u""}}, {'_', {0, u""}}, {'W', {777, u"W"}}};
    for (const Slot& slot : c.stored) {
        if (!slot.name.empty()) {
            named[static_cast<char>(slot.name[0])] = slot;
        }
    }
    std::vector<Slot> slots;
    for (const char* name = c.order; *name != 0; ++name) {
        if (*name != '|') {
            slots.push_back(named.at(*name));
        }
    }
    return slots;
}

class EnterRankingCases : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EnterRankingCases, AnnouncesThePlaceAndOrdersTheSlotsAsTheSortMovesThem) {
    const EntryCase& c = GetParam();
    RankingTable ranking = tableFrom(c.stored);
    ranking.RankScore[11] = 777;
    ranking.RankName[11] = u"W";
    FakeDialogs dialogs;
    if (c.named) {
        dialogs.names.push_back(u"N");
    }
    ranking::EnterRanking(ranking, c.finalScore, dialogs, kTitle);

    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown[0].text, c.firstDialog);
    for (const ShownDialog& shown : dialogs.shown) {
        EXPECT_EQ(shown.title, kTitle);
        EXPECT_EQ(shown.buttons, board::MessageButtons::Ok);
    }
    EXPECT_EQ(slotsOf(ranking), slotsInOrder(c));
    if (std::string_view(c.order).ends_with("|W")) {  // outside the top ten
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, ShownDialog::Message);
        return;
    }
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].kind, ShownDialog::Input);
    EXPECT_EQ(dialogs.shown[1].kind, ShownDialog::Message);
    EXPECT_EQ(dialogs.shown[1].text, ranking::tableText(ranking));
}

// "a new 45 among stored 40s" as ANew45AmongStored40s.
std::string entryCaseName(const ::testing::TestParamInfo<EntryCase>& test) {
    std::string name;
    bool wordStart = true;
    for (const char* c = test.param.what; *c != 0; ++c) {
        const auto letter = static_cast<unsigned char>(*c);
        if (std::isalnum(letter)) {
            name += static_cast<char>(wordStart ? std::toupper(letter) : letter);
        }
        wordStart = *c == ' ' || *c == '-';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Ranking, EnterRankingCases, ::testing::ValuesIn(kEntryCases),
                         entryCaseName);

// Two games from ten empty slots: a first player's 0 points is entered at the
// top, and a second player's 1 point then cuts it from the table, while the
// empty slots below stay.
TEST(EnterRanking, ASecondPlayersPointCutsTheFirstPlayersZeroAndKeepsTheEmptySlots) {
    RankingTable ranking;
    FakeDialogs dialogs;
    dialogs.names = {u"はじめ", u"つぎ"};
    ranking::EnterRanking(ranking, 0, dialogs, kTitle);
    EXPECT_EQ(slotsOf(ranking), join({{0, u"はじめ"}}, emptySlots(10)));
    ranking::EnterRanking(ranking, 1, dialogs, kTitle);
    EXPECT_EQ(slotsOf(ranking), join(join({{1, u"つぎ"}}, emptySlots(9)), {{0, u"はじめ"}}));
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[2].text, prompt(u"第 1 位です。"));
}

// Starts from a table as constructed, which must behave as ten empty slots. The text is spelled
// out rather than taken from tableText, and slot 11 has no line in it.
TEST(EnterRanking, ShowsTheTableTextOfTheFirstGame) {
    RankingTable ranking;
    FakeDialogs dialogs;
    dialogs.names.push_back(u"たろう");
    ranking::EnterRanking(ranking, 12, dialogs, kTitle);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, table({
                                         u" 1 位        12    たろう",
                                         u" 2 位         0    ",
                                         u" 3 位         0    ",
                                         u" 4 位         0    ",
                                         u" 5 位         0    ",
                                         u" 6 位         0    ",
                                         u" 7 位         0    ",
                                         u" 8 位         0    ",
                                         u" 9 位         0    ",
                                         u" 10 位         0    ",
                                     }));
}

TEST(EnterRanking, ACancelledNameEndsItsLineWithTheFourSpaces) {
    RankingTable ranking = tableOf({{20, u"a"}, {10, u"b"}});
    FakeDialogs dialogs;
    ranking::EnterRanking(ranking, 15, dialogs, kTitle);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    // The text searched for runs from the line break before place 2 to the start of place 3, so it
    // pins the whole line: 15 ranks between 20 and 10, and nothing but the four spaces follows it.
    EXPECT_NE(dialogs.shown[1].text.find(u"\r\n 2 位        15    \r\n 3 位"),
              std::u16string::npos);
}

// The name entered is the one typed, up to the bound that both name prompts
// keep too; past it the name is cut, never between the halves of a pair.
TEST(EnterRanking, CutsANameAtTheBoundAndNeverSplitsASurrogatePair) {
    // The bound counts UTF-16 units, not characters. The cases subtract up to 2 from it, so it
    // must be at least 2 or the unsigned lengths wrap round.
    constexpr std::size_t kBound = ranking::kMaxNameUnits;
    const std::u16string pair = u"\U00020BB7";  // 𠮷, two units
    const struct {
        const char* what;
        std::u16string typed;
        // With a bound of 10, for example, nine letters and a pair make 11 units. A cut after 10
        // would keep half the pair, so the whole pair goes and nine units remain. Eight letters
        // and a pair make exactly 10, and only the b behind them is dropped.
        std::u16string entered;
    } cases[] = {
        {"at the bound", std::u16string(kBound, u'あ'), std::u16string(kBound, u'あ')},
        {"one past it", std::u16string(kBound + 1, u'あ'), std::u16string(kBound, u'あ')},
        {"far past it", std::u16string(5 * kBound, u'x'), std::u16string(kBound, u'x')},
        {"a pair ending at the bound", std::u16string(kBound - 2, u'a') + pair + u"b",
         std::u16string(kBound - 2, u'a') + pair},
        {"a pair across the bound", std::u16string(kBound - 1, u'a') + pair,
         std::u16string(kBound - 1, u'a')},
        {"pairs alone",
         [&] {
             std::u16string many;
             for (std::size_t i = 0; i < kBound; ++i) {
                 many += pair;
             }
             return many;
         }(),
         [&] {
             std::u16string half;
             // The division rounds down, so the expected name is right for an odd bound too: the
             // last unit stays unused rather than holding half a pair.
             for (std::size_t i = 0; i < kBound / 2; ++i) {
                 half += pair;
             }
             return half;
         }()},
    };
    for (const auto& c : cases) {
        RankingTable ranking;
        FakeDialogs dialogs;
        dialogs.names.push_back(c.typed);
        ranking::EnterRanking(ranking, 12, dialogs, kTitle);
        // A score of 12 beats the ten zeros of a new table, so the name is always found in slot 1.
        EXPECT_EQ(ranking.RankName[1], c.entered) << c.what;
        EXPECT_LE(ranking.RankName[1].size(), kBound) << c.what;
    }
}

// Every score against tables full of ties: the announced place is always the
// slot the new entry ends in, every higher score is ahead of it and every
// other score behind it.
TEST(EnterRanking, TheAnnouncedPlaceIsAlwaysTheSlotTaken) {
    const std::vector<std::vector<Slot>> tables = {
        scores({3, 3, 3, 2, 2, 2, 1, 1, 1, 0}), scores({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        scores({1, 3, 1, 3, 2, 0, 2, 0, 3, 1}), scores({-1, -1, -2, -2, -3, -3, -4, -4, -5, -5})};
    for (const std::vector<Slot>& stored : tables) {
        // The range goes one below the lowest stored score, -5, and one above the highest, 3. Each
        // table thus turns down at least -6 and gives 4 the first place.
        for (std::int16_t score = -6; score <= 4; ++score) {
            RankingTable ranking = tableFrom(stored);
            FakeDialogs dialogs;
            dialogs.names.push_back(u"new");
            // Must be asked before EnterRanking, which changes the table the place is worked out
            // from.
            const int rank = ranking::announcedRank(ranking, score);
            ranking::EnterRanking(ranking, score, dialogs, kTitle);
            if (rank > 10) {
                // A score without a place must not even sort the table: the third one is out of
                // order and has to stay so.
                EXPECT_EQ(slotsOf(ranking), slotsOf(tableFrom(stored))) << score;
                continue;
            }
            EXPECT_EQ((Slot{ranking.RankScore[rank], ranking.RankName[rank]}),
                      (Slot{score, u"new"}))
                << score;
            for (int slot = 1; slot <= 11; ++slot) {
                if (slot < rank) {
                    EXPECT_GT(ranking.RankScore[slot], score) << slot;
                } else if (slot > rank) {
                    // Equal scores belong behind the new entry. A new 2 against 3, 3, 3, 2, 2, 2
                    // takes slot 4, with the three 3s ahead of it and the stored 2s after it.
                    EXPECT_LE(ranking.RankScore[slot], score) << slot;
                }
            }
            // The last pair compared is slots 10 and 11, so the entry pushed out may not score
            // higher than the tenth.
            for (int slot = 1; slot < 11; ++slot) {
                EXPECT_GE(ranking.RankScore[slot], ranking.RankScore[slot + 1]);
            }
        }
    }
}

}  // namespace
