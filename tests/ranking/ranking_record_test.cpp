// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_record.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ranking/windows_cp932.h"
#include "ranking_fixtures.h"
#include "support/table_code_page.h"

using namespace ranking_test;
using testing_support::fromHex;
using testing_support::TableCodePage932;

namespace {

std::string recordOf(std::int16_t score, const std::u16string& name) {
    return ranking::recordOf(score, name, TableCodePage932());
}

int readRecords(std::string_view bytes, RankingTable& table) {
    return ranking::readRecords(bytes, TableCodePage932(), table);
}

std::string sjis(const char16_t* text) {
    return ranking::windowsEncode(text, TableCodePage932());
}

std::u16string numbered(const char16_t* prefix, int n) {
    return prefix + board::textOf(n);
}

TEST(RankingRecord, WritesPositiveNegativeEmptyAndExtremeRecordsByteForByte) {
    EXPECT_EQ(recordOf(35, u"たろう"), fromHex("33352C2282BD82EB82A4220D0A"));
    EXPECT_EQ(recordOf(35, u"たろう").size(), 13u);
    EXPECT_EQ(recordOf(-3, u"はなこ"), fromHex("2D332C2282CD82C882B1220D0A"));
    EXPECT_EQ(recordOf(0, std::u16string()), fromHex("302C22220D0A"));
    EXPECT_EQ(recordOf(-32768, u"a"), std::string("-32768,\"a\"\r\n"));
    EXPECT_EQ(recordOf(32767, u"a"), std::string("32767,\"a\"\r\n"));
}

struct WrittenName {
    const char16_t* name;
    const char* field;       // the bytes between the comma and CR LF
    const char16_t* readAs;  // what reading the record gives back
};

// A quote is doubled and reads back as one; a control character would break
// the line, so it becomes a space; a character the code page lacks becomes "?".
TEST(RankingRecord, WritesEveryNameSoThatItReadsBackWithoutTouchingOtherRecords) {
    const WrittenName cases[] = {
        {u"a,b", "\"a,b\"", u"a,b"},
        {u"say \"hi\"", "\"say \"\"hi\"\"\"", u"say \"hi\""},
        {u"\"", "\"\"\"\"", u"\""},
        {u"\"\"", "\"\"\"\"\"\"", u"\"\""},
        {u",\",", "\",\"\",\"", u",\","},
        {u"  padded  ", "\"  padded  \"", u"  padded  "},
        {u"two\r\nlines", "\"two  lines\"", u"two  lines"},
        {u"a\tb\nc\rd", "\"a b c d\"", u"a b c d"},
        {u"\x7f", "\" \"", u" "},
        {u"é😀", "\"??\"", u"??"},
    };
    for (const WrittenName& c : cases) {
        const std::u16string name = std::u16string(c.name);
        const std::string record = recordOf(7, name);
        EXPECT_EQ(record, std::string("7,") + c.field + "\r\n") << c.field;

        // Followed by another record, which must come through untouched.
        RankingTable table = heldTable();
        ASSERT_EQ(readRecords(record + "8,\"next\"\r\n", table), 2) << c.field;
        EXPECT_EQ(table.RankScore[1], 7);
        EXPECT_EQ(table.RankName[1], std::u16string(c.readAs)) << c.field;
        EXPECT_EQ(table.RankScore[2], 8);
        EXPECT_EQ(table.RankName[2], u"next");
    }
}

struct AcceptedInput {
    std::string bytes;
    std::vector<Slot> entries;  // what entries 1, 2, ... take
};

// Input that writing never produces, read as far as it plainly goes.
TEST(RankingRecord, ReadsHandEditedInputThatIsStillPlain) {
    const AcceptedInput cases[] = {
        {sjis(u"35,\"たろう\"\r\n"), {{35, u"たろう"}}},
        {"  35 ,  \"a\"  \r\n-4\t,\t\"b\"\r\n", {{35, u"a"}, {-4, u"b"}}},
        {"\r\n\r\n1,\"a\"\r\n\r\n  \r\n2,\"b\"\r\n", {{1, u"a"}, {2, u"b"}}},
        {"1,\"a\"\n2,\"b\"\n", {{1, u"a"}, {2, u"b"}}},
        {"1,\"a\"\r2,\"b\"\r", {{1, u"a"}, {2, u"b"}}},
        {"1,\"a\"\n\r2,\"b\"", {{1, u"a"}, {2, u"b"}}},
        {"7,bare name  \r\n8,\r\n9,  x,y \r\n", {{7, u"bare name"}, {8, u""}, {9, u"x,y"}}},
        {"007,\"x\"\r\n-0,\"y\"\r\n-32768,\"\"\r\n32767,\"\"\r\n",
         {{7, u"x"}, {0, u"y"}, {-32768, u""}, {32767, u""}}},
        {"5,\"no line end\"", {{5, u"no line end"}}},
        {"5,\"a\"\"\"\r\n", {{5, u"a\""}}},
        {"5,\"\"\"\"\"\"\r\n", {{5, u"\"\""}}},
        {std::string("5,\"a\0b\"\r\n", 9), {{5, std::u16string(u"a\0b", 3)}}},
        {"7,a\x82\r\n", {{7, u"a・"}}},  // a bare name ending in a lead byte
    };
    for (const AcceptedInput& c : cases) {
        RankingTable table = heldTable();
        const RankingTable before = table;
        EXPECT_EQ(readRecords(c.bytes, table), static_cast<int>(c.entries.size())) << c.bytes;
        for (int slot = 1; slot <= RankingTable::kSlots; ++slot) {
            const std::size_t index = static_cast<std::size_t>(slot - 1);
            const Slot expected = index < c.entries.size()
                                      ? c.entries[index]
                                      : Slot{before.RankScore[slot], before.RankName[slot]};
            EXPECT_EQ((Slot{table.RankScore[slot], table.RankName[slot]}), expected)
                << c.bytes << " slot " << slot;
        }
    }
}

// The bytes of a name inside the fifth of ten records: every byte sequence
// reads as Windows reads it, and the records after it still read.
TEST(RankingRecord, ReadsEveryNameByteSequenceAndTheRecordsAfterIt) {
    const struct {
        const char* bytes;  // between the quotes
        const char16_t* name;
    } cases[] = {
        {"\x80", u"\u0080"},       {"\xA0", u"\uF8F0"},
        {"\xFD", u"\uF8F1"},       {"\xFE", u"\uF8F2"},
        {"\xFF", u"\uF8F3"},       {"x\x80\xA0\xFD\xFE\xFFy", u"x\u0080\uF8F0\uF8F1\uF8F2\uF8F3y"},
        {"\x82", u"・"},            // a lead byte before the closing quote
        {"\x82\xA0\x82", u"あ・"},  //
        {"\x82\"\"", u"・\""},      // before a doubled quote, one quote of the name
        {"\x82,", u"・,"},          // before a comma of the name
        {"\x82 ", u"・ "},         {"\x82\x3F", u"・?"},  // before a byte that cannot trail
        {"\x82\x40", u"・"},                              // a pair the code page leaves empty
        {"\xFC\xFC", u"・"},       {"\x81\x60\x81\x5C", u"～―"},
    };
    for (const auto& c : cases) {
        std::string file;
        for (int slot = 1; slot <= 10; ++slot) {
            file += slot == 5 ? std::string("5,\"") + c.bytes + "\"\r\n"
                              : std::to_string(slot) + ",\"p" + std::to_string(slot) + "\"\r\n";
        }
        RankingTable table = heldTable();
        EXPECT_EQ(readRecords(file, table), 10) << c.bytes;
        for (int slot = 1; slot <= 10; ++slot) {
            const std::u16string name = slot == 5 ? std::u16string(c.name) : numbered(u"p", slot);
            EXPECT_EQ((Slot{table.RankScore[slot], table.RankName[slot]}),
                      (Slot{static_cast<std::int16_t>(slot), name}))
                << c.bytes;
        }
    }
}

// The characters Windows writes in a form of their own, each in a record,
// and what that record reads back as.
TEST(RankingRecord, WritesEachCharacterAsWindowsDoes) {
    const struct {
        const char16_t* name;
        const char* field;  // the bytes between the quotes
        const char16_t* readAs;
    } cases[] = {
        {u"〜", "\x81\x60", u"～"},
        {u"‖", "\x81\x61", u"∥"},
        {u"−", "\x81\x7C", u"－"},
        {u"¢", "\x81\x91", u"￠"},
        {u"£", "\x81\x92", u"￡"},
        {u"¬", "\x81\xCA", u"￢"},
        {u"—", "\x81\x5C", u"―"},
        {u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", "\x80\xA0\xFD\xFE\xFF",
         u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
        {u"・", "\x81\x45", u"・"},
        {u"ﾀﾛｳ", "\xC0\xDB\xB3", u"ﾀﾛｳ"},
    };
    for (const auto& c : cases) {
        const std::string record = recordOf(7, std::u16string(c.name));
        EXPECT_EQ(record, std::string("7,\"") + c.field + "\"\r\n") << c.field;
        RankingTable table = heldTable();
        ASSERT_EQ(readRecords(record, table), 1) << c.field;
        EXPECT_EQ(table.RankName[1], std::u16string(c.readAs)) << c.field;
    }
}

// Each broken second record stops the reading there: slot 1 has read, slot 2
// and every later slot keep both their score and their name.
TEST(RankingRecord, StopsAtTheFirstRecordThatDoesNotRead) {
    const std::string broken[] = {
        "32768,\"x\"\r\n",
        "-32769,\"x\"\r\n",
        "99999999999999999999999,\"x\"\r\n",
        "+5,\"x\"\r\n",
        "3.5,\"x\"\r\n",
        "1e2,\"x\"\r\n",
        "abc,\"x\"\r\n",
        ",\"x\"\r\n",
        "-,\"x\"\r\n",
        "- 5,\"x\"\r\n",
        "5 \"x\"\r\n",              // no comma
        "5\r\n\"x\"\r\n",           // the record ends before its name
        "5,\"open\r\n6,\"y\"\r\n",  // no closing quote on the line
        "5,\"a\"b\r\n",             // something after the closing quote
        "5,\"a\",\"b\"\r\n",
        "\xEF\xBB\xBF"
        "5,\"x\"\r\n",  // a byte-order mark
    };
    // A file cut short inside its second record.
    const std::string cutShort[] = {"5", "5 ", "-", "5,\"open", "5,\"a\"\"", "5,\"\x82"};
    std::vector<std::string> files;
    for (const std::string& second : broken) {
        files.push_back("1,\"first\"\r\n" + second + "3,\"third\"\r\n");
    }
    for (const std::string& second : cutShort) {
        files.push_back("1,\"first\"\r\n" + second);
    }
    for (const std::string& file : files) {
        RankingTable table = heldTable();
        EXPECT_EQ(readRecords(file, table), 1) << file;
        EXPECT_EQ((Slot{table.RankScore[1], table.RankName[1]}), (Slot{1, u"first"}));
        std::vector<Slot> rest = slotsOf(table);
        std::vector<Slot> held = slotsOf(heldTable());
        rest.erase(rest.begin());
        held.erase(held.begin());
        EXPECT_EQ(rest, held) << file;
    }
}

TEST(RankingRecord, ReadsTenRecordsAndIgnoresEverythingAfterThem) {
    std::string bytes;
    for (int i = 1; i <= 12; ++i) {
        bytes += recordOf(static_cast<std::int16_t>(100 - i), numbered(u"p", i));
    }
    bytes += "garbage that is never looked at";
    RankingTable table = heldTable();
    EXPECT_EQ(readRecords(bytes, table), 10);
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(table.RankScore[slot], 100 - slot);
        EXPECT_EQ(table.RankName[slot], numbered(u"p", slot));
    }
    EXPECT_EQ(table.RankScore[11], 1011);
    EXPECT_EQ(table.RankName[11], u"held 11");
}

TEST(RankingRecord, ReadsNothingFromAnEmptyOrBlankFile) {
    for (const std::string& bytes : {std::string(), std::string("\r\n\r\n"), std::string("   ")}) {
        RankingTable table = heldTable();
        EXPECT_EQ(readRecords(bytes, table), 0);
        EXPECT_EQ(slotsOf(table), slotsOf(heldTable()));
    }
}

}  // namespace
