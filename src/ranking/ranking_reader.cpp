// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_record.h"
#include "ranking/windows_cp932.h"

// What reading accepts beyond what writing produces, chosen so that a file
// edited by hand reads as far as it plainly can and a broken record never
// changes another slot:
// - spaces and tabs around the score, the comma and the name are skipped;
// - blank lines between records, and a lone CR or LF as a line end, are
//   accepted; the last record may end at the end of the file without one;
// - a score is an optional minus sign and decimal digits (leading zeros
//   allowed) from -32768 to 32767; anything else (a plus sign, a fraction,
//   letters, no digits) stops the reading at that record;
// - a name without quotes is the rest of its line, spaces and tabs around it
//   trimmed; a quoted name needs its closing quote on the same line, and
//   nothing but blanks may follow it before the line end;
// - the quotes, commas and line ends are found on the bytes first (all lie
//   below 0x40, so none is ever the trail byte of a character); the bytes of
//   a name then always read, as Windows reads code page 932;
// - a record that ends before its name (no comma) stops the reading, and its
//   slot keeps its old score too: a slot never mixes a score from the file
//   with a name it held before.
namespace ranking {
namespace {

class Cursor {
  public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return at_ >= bytes_.size(); }
    char peek() const { return bytes_[at_]; }
    bool take(char c) {
        if (atEnd() || peek() != c) {
            return false;
        }
        ++at_;
        return true;
    }
    char next() { return bytes_[at_++]; }
    void skipBlanks() {
        while (take(' ') || take('\t')) {
        }
    }
    void skipBlanksAndLineEnds() {
        while (take(' ') || take('\t') || take('\r') || take('\n')) {
        }
    }
    bool atLineEnd() const { return atEnd() || peek() == '\r' || peek() == '\n'; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Without the blanks at either end (space, tab, CR, LF, FF, VT), as a bare
// name is read.
std::string trimmed(const std::string& bytes) {
    constexpr const char* kBlanks = " \t\r\n\f\v";
    const std::size_t first = bytes.find_first_not_of(kBlanks);
    if (first == std::string::npos) {
        return {};
    }
    return bytes.substr(first, bytes.find_last_not_of(kBlanks) - first + 1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The score and the comma after it.
std::optional<std::int16_t> readScore(Cursor& in) {
    in.skipBlanksAndLineEnds();
    const bool negative = in.take('-');
    std::int32_t magnitude = 0;
    int digits = 0;
    for (; !in.atEnd() && isDigit(in.peek()); ++digits) {
        magnitude = magnitude * 10 + (in.next() - '0');
        if (magnitude > 32768) {
            return std::nullopt;  // out of range already; also keeps the sum from overflowing
        }
    }
    const std::int32_t value = negative ? -magnitude : magnitude;
    in.skipBlanks();
    if (digits == 0 || value > 32767 || !in.take(',')) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

std::optional<std::string> readQuotedName(Cursor& in) {
    std::string bytes;
    while (!in.atLineEnd()) {
        const char c = in.next();
        if (c != '"') {
            bytes += c;
        } else if (in.take('"')) {
            bytes += '"';
        } else {
            return bytes;
        }
    }
    return std::nullopt;  // no closing quote on this line
}

std::string readBareName(Cursor& in) {
    std::string bytes;
    while (!in.atLineEnd()) {
        bytes += in.next();
    }
    return trimmed(bytes);
}

bool readLineEnd(Cursor& in) {
    in.skipBlanks();
    if (in.take('\r')) {
        in.take('\n');
        return true;
    }
    return in.atEnd() || in.take('\n');
}

std::optional<std::u16string> readName(Cursor& in, const board::CodePage932& codePage) {
    in.skipBlanks();
    const std::optional<std::string> bytes =
        in.take('"') ? readQuotedName(in) : std::optional(readBareName(in));
    if (!bytes || !readLineEnd(in)) {
        return std::nullopt;
    }
    return windowsDecode(*bytes, codePage);
}

}  // namespace

int readRecords(std::string_view bytes, const board::CodePage932& codePage, RankingTable& table) {
    Cursor in(bytes);
    for (int slot = 1; slot <= kTopTen; ++slot) {
        const std::optional<std::int16_t> score = readScore(in);
        const std::optional<std::u16string> name = score ? readName(in, codePage) : std::nullopt;
        if (!name) {
            return slot - 1;
        }
        table.RankScore[slot] = *score;
        table.RankName[slot] = *name;
    }
    return kTopTen;
}

}  // namespace ranking
