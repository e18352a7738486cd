// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranking/ranking_file.h"

#include <gtest/gtest.h>
#include <algorithm>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "ranking/name_length.h"
#include "ranking/ranking.h"
#include "ranking_fixtures.h"
#include "support/fakes.h"
#include "support/ranking_tables.h"
#include "support/std_desktop_files.h"
#include "support/table_code_page.h"

using namespace ranking_test;
using testing_support::FakeDialogs;
using testing_support::fromHex;
using testing_support::sameTopTen;
using testing_support::ShownDialog;
using testing_support::StdRanking;
using testing_support::TableCodePage932;
using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

namespace {

// The title each save passes on, so that expectOneFailureMessage can check that the dialog carries
// it.
const std::u16string kTitle = u"二酸化炭素";
const std::u16string kSaveFailed = u"ランキングファイルの保存に失敗しました。";
// Six bytes, the whole record of a slot with score 0 and no name, line end included, so ten of
// them give the 60 bytes of an empty ranking file.
const std::string kEmptySlot = fromHex("302C22220D0A");

// A table worth keeping: extremes, negatives, Japanese, empty names, commas, quotes.
RankingTable keptTable() {
    // Ten entries fill slots 1 to 10, and tableOf leaves slot 11 at 0 and empty. The scores
    // include both ends of the 16-bit range, 32767 and -32768. Any change here has to be made in
    // kKeptFile too, since tests compare the two byte for byte.
    return tableOf({{32767, u"たろう"},
                    {35, u"はなこ"},
                    {12, u"a,b"},
                    {7, u"say \"hi\""},
                    {0, std::u16string()},
                    {-3, u"じろう"},
                    {-5, std::u16string()},
                    {-100, u",\"ｱｲｳ\","},
                    {-32767, u"①髙～"},
                    {-32768, u" spaced "}});
}

// keptTable() as RankingData.dat holds it.
const std::string kKeptFile = std::string(
    "32767,\"\x82\xBD\x82\xEB\x82\xA4\"\r\n"
    "35,\"\x82\xCD\x82\xC8\x82\xB1\"\r\n"
    "12,\"a,b\"\r\n"
    "7,\"say \"\"hi\"\"\"\r\n"
    "0,\"\"\r\n"
    "-3,\"\x82\xB6\x82\xEB\x82\xA4\"\r\n"
    "-5,\"\"\r\n"
    "-100,\",\"\"\xB1\xB2\xB3\"\",\"\r\n"
    "-32767,\"\x87\x40\xFB\xFC\x81\x60\"\r\n"
    "-32768,\" spaced \"\r\n");

// The program's folder takes new files in every test here, so nothing may
// look at the player's data folder, let alone make it.
class RankingFileTest : public ::testing::Test {
  protected:
    // Runs after each test of the fixture, while the members still exist. The player's folder
    // handed to desk is a subfolder of dataHome, so merely creating it would make dataHome
    // non-empty and fail the test.
    ~RankingFileTest() override {
        EXPECT_TRUE(fs::is_empty(dataHome.path())) << "the player's data folder was touched";
    }

    fs::path path() const { return folder.filePath("RankingData.dat"); }
    void save(const RankingTable& table) { ranking::SaveRanking(table, files, dialogs, kTitle); }
    // Builds a storage and a RankingFiles of its own on top of the given files, so that a
    // FailingFiles sees the steps of the save. The dialogs are the fixture's, so messages from
    // both overloads add up in one list.
    void save(const RankingTable& table, board::DesktopFiles& through) {
        ranking::DesktopRanking throughStorage(through, desk.waiting, desk.log);
        ranking::RankingFiles throughFiles(throughStorage, codePage);
        ranking::SaveRanking(table, throughFiles, dialogs, kTitle);
    }
    // Takes the table by value: the caller's table stays as it was, and the result shows which
    // slots the load filled. Given heldTable(), an untouched slot still reads 1000 plus its
    // number, such as 1003 for slot 3.
    RankingTable load(RankingTable table) {
        ranking::LoadRanking(table, files);
        return table;
    }
    // Nothing beside the ranking file but the saves' lock file: no new file
    // left over from a save.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, so the names are sorted before they are compared
        // with a fixed list. The lock file comes first because '.' sorts before 'R'.
        std::sort(names.begin(), names.end());
        return names;
    }
    void expectOneFailureMessage() {
        // The count covers everything shown since the list was last cleared, so a caller must have
        // no earlier message in it. The assertion leaves this helper before shown[0] is read from
        // an empty list.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, ShownDialog::Message);
        EXPECT_EQ(dialogs.shown[0].text, kSaveFailed);
        EXPECT_EQ(dialogs.shown[0].title, kTitle);
        EXPECT_EQ(dialogs.shown[0].buttons, board::MessageButtons::Ok);
    }

    CurrentFolderGuard currentFolder;
    TemporaryFolder folder;
    TemporaryFolder dataHome;
    // Members are built in the order they are declared: desk needs the paths of both folders, and
    // files needs desk.storage and codePage. Moving one of them up would use a member that does
    // not exist yet.
    StdRanking desk{folder.path(), dataHome.path() / "kelvora"};
    TableCodePage932 codePage;
    ranking::RankingFiles files{desk.storage, codePage};
    FakeDialogs dialogs;
};

TEST_F(RankingFileTest, FirstSaveWithoutAFileWritesTenEmptySlotsIn60Bytes) {
    save(RankingTable{});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileBytes(path()), repeated(kEmptySlot, 10));
    EXPECT_EQ(fileBytes(path()).size(), 60u);
}

TEST_F(RankingFileTest, SavesTwoNamedEntriesAndEightEmptySlotsByteForByte) {
    RankingTable table = tableOf({{35, u"たろう"}, {-3, u"はなこ"}});
    // Slot 11 is filled on purpose. The expected bytes hold two named records and eight empty
    // ones, so an eleventh record in the file would fail the comparison.
    table.RankScore[11] = 99;
    table.RankName[11] = u"never written";
    save(table);
    EXPECT_EQ(fileBytes(path()), fromHex("33352C2282BD82EB82A4220D0A"
                                         "2D332C2282CD82C882B1220D0A") +
                                     repeated(kEmptySlot, 8));
}

TEST_F(RankingFileTest, ReadsBackExactlyTheTenEntriesWritten) {
    const RankingTable kept = keptTable();
    save(kept);
    EXPECT_EQ(fileBytes(path()), kKeptFile);
    // Loading into a held table rather than an empty one shows that slots 5 and 7, whose names are
    // empty in the file, were really overwritten.
    const RankingTable read = load(heldTable());
    std::vector<Slot> expected = slotsOf(kept);
    expected.back() = {1011, u"held 11"};  // slot 11 is never read
    EXPECT_EQ(slotsOf(read), expected);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Ten names as long as the entry keeps, in the characters that take the most
// bytes in the file (two-byte characters and doubled quotes), come back whole.
TEST_F(RankingFileTest, TenOfTheLongestNamesComeBackWhole) {
    constexpr std::size_t kBound = ranking::kMaxNameUnits;
    const std::u16string widest[] = {std::u16string(kBound, u'あ'), std::u16string(kBound, u'"'),
                                     std::u16string(kBound, u'ン')};
    RankingTable written;
    for (int slot = 1; slot <= ranking::kTopTen; ++slot) {
        // Scores run from -32767 to -32758, each a sign and five digits, the longest text a 16-bit
        // score can take.
        written.RankScore[slot] = static_cast<std::int16_t>(-32768 + slot);
        // The remainder spreads the three names over the slots: 1, 4, 7 and 10 get the quotes, 2,
        // 5 and 8 get ン, and 3, 6 and 9 get あ.
        written.RankName[slot] = widest[slot % 3];
    }
    save(written);
    EXPECT_TRUE(dialogs.shown.empty());
    // Even the widest table has to stay below a hundredth of kMaxRankingFileBytes, so that limit
    // leaves ample room for any ranking the game itself writes.
    EXPECT_LT(fileBytes(path()).size(), ranking::kMaxRankingFileBytes / 100);
    EXPECT_TRUE(sameTopTen(load(heldTable()), written));
}

// Every character Windows writes in a form of its own, saved, loaded and
// saved again: the JIS forms come back as the code page's forms, everything
// else as it was, and the second save writes the same bytes.
TEST_F(RankingFileTest, NamesInEveryFormWindowsWritesRoundTrip) {
    const RankingTable written = tableOf({{50, u"〜‖−¢£¬—"},
                                          {40, u"～∥－￠￡￢―"},
                                          {30, u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
                                          {20, u"ﾀﾛｳ・"},
                                          {10, u"é😀"}});
    const std::string jis("\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C");
    // The first two names differ in memory but share the same bytes in the file. In the last one,
    // é and 😀 have no form in the code page and become one question mark each, although 😀 takes
    // two UTF-16 units.
    const std::string file = "50,\"" + jis + "\"\r\n" + "40,\"" + jis + "\"\r\n" +
                             "30,\"\x80\xA0\xFD\xFE\xFF\"\r\n" + "20,\"\xC0\xDB\xB3\x81\x45\"\r\n" +
                             "10,\"??\"\r\n" + repeated(kEmptySlot, 5);
    save(written);
    EXPECT_EQ(fileBytes(path()), file);

    const RankingTable read = load(heldTable());
    RankingTable expected = written;
    // Both names were written as the same bytes, so loading cannot tell them apart and gives the
    // second form for each. The question marks below are just as final: the characters they
    // replaced are not in the file.
    expected.RankName[1] = written.RankName[2];
    expected.RankName[5] = u"??";
    // The copy of written has slot 11 at 0 and empty, but the load went into a held table and does
    // not reach that slot, so the held values are expected there.
    expected.RankScore[11] = 1011;
    expected.RankName[11] = u"held 11";
    EXPECT_EQ(slotsOf(read), slotsOf(expected));
    save(read);
    EXPECT_EQ(fileBytes(path()), file);
    EXPECT_TRUE(dialogs.shown.empty());
}

// One odd byte in a name no longer stops the reading, so the next save
// keeps every entry after it.
TEST_F(RankingFileTest, BytesThatMakeNoCharacterCostNoEntry) {
    // 0x82 starts a two-byte character, but neither 0x22 nor 0x40 can complete one. In the first
    // record the quote after it still closes the name, giving "a・". In the second both bytes
    // together become one "・". In the third the two quotes after it still count as a doubled
    // quote, giving "・" and one quote mark.
    std::string file = "9,\"a\x82\"\r\n8,\"\x82\x40\"\r\n7,\"\x82\x22\x22\"\r\n6,\"\x80\"\r\n";
    // Six ordinary records, 5 down to 0, bring the file to ten, so that a reading stopped by one
    // of the odd names would show in the later slots.
    for (int score = 5; score >= 0; --score) {
        file += std::to_string(score) + ",\"p\"\r\n";
    }
    writeBytes(path(), file);
    const RankingTable read = load(heldTable());
    std::vector<Slot> expected = {{9, u"a・"}, {8, u"・"}, {7, u"・\""}, {6, u"\u0080"}};
    for (std::int16_t score = 5; score >= 0; --score) {
        expected.push_back({score, u"p"});
    }
    expected.push_back({1011, u"held 11"});
    EXPECT_EQ(slotsOf(read), expected);

    save(read);
    // The replacement character is now written as a real one, 81 45, and the quote is doubled
    // again. The file therefore changes once, and the load at the end of the test gives the same
    // table as before.
    std::string saved = "9,\"a\x81\x45\"\r\n8,\"\x81\x45\"\r\n7,\"\x81\x45\"\"\"\r\n6,\"\x80\"\r\n";
    // The first "5," in the file starts the fifth record, so this takes over the six ordinary
    // records unchanged.
    saved += file.substr(file.find("5,"));
    EXPECT_EQ(fileBytes(path()), saved);
    EXPECT_EQ(slotsOf(load(heldTable())), expected);
}

struct LoadCase {
    const char* what;
    std::optional<std::string> file;  // nothing: no file at all
    std::vector<Slot> read;           // what slots 1, 2, ... take; the rest keep what they held
};

TEST_F(RankingFileTest, ReadingStopsSilentlyAndKeepsWhatItHasNotReached) {
    const RankingTable kept = keptTable();
    const std::string whole = kKeptFile;
    std::vector<Slot> keptSlots = slotsOf(kept);
    // slotsOf returns eleven slots, but the file fills only ten. The last is dropped so that slot
    // 11 is expected to keep its held value.
    keptSlots.pop_back();
    // A score outside -32768 to 32767 ends the reading at its record. With 32768 in the third
    // record, slots 1 and 2 are filled, slot 3 stays at 1003 and "held 3", and the good fourth
    // record is not read either.
    const LoadCase cases[] = {
        {"no file", std::nullopt, {}},
        {"empty file", std::string(), {}},
        {"three records", "1,\"a\"\r\n2,\"b\"\r\n3,\"c\"\r\n", {{1, u"a"}, {2, u"b"}, {3, u"c"}}},
        {"score out of range",
         "1,\"a\"\r\n2,\"b\"\r\n32768,\"c\"\r\n4,\"d\"\r\n",
         {{1, u"a"}, {2, u"b"}}},
        {"score below range", "1,\"a\"\r\n-32769,\"b\"\r\n", {{1, u"a"}}},
        {"ten records", whole, keptSlots},
        {"twelve records", whole + "1,\"x\"\r\n2,\"y\"\r\n", keptSlots},
    };
    for (const LoadCase& c : cases) {
        // Each case starts without the file of the one before. Removing a file that is not there
        // is no error, which the first round depends on.
        fs::remove(path());
        if (c.file) {
            writeBytes(path(), *c.file);
        }
        std::vector<Slot> expected = slotsOf(heldTable());
        // Lays the slots the case should fill over the start of a held table; those beyond c.read
        // keep the held values.
        std::copy(c.read.begin(), c.read.end(), expected.begin());
        EXPECT_EQ(slotsOf(load(heldTable())), expected) << c.what;
        // Loading must not write: the bytes are still those of the case, and none where there was
        // no file.
        EXPECT_EQ(fileBytes(path()), c.file.value_or(std::string())) << c.what;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RankingFileTest, AShortFileIsWholeAgainAfterTheNextSave) {
    writeBytes(path(), "1,\"a\"\r\n2,\"b\"\r\n3,\"c\"\r\n");
    // The load starts from an empty table, so the seven slots the file does not reach are saved as
    // empty records after the three that were read.
    const RankingTable read = load(RankingTable{});
    save(read);
    EXPECT_EQ(fileBytes(path()),
              std::string("1,\"a\"\r\n2,\"b\"\r\n3,\"c\"\r\n") + repeated(kEmptySlot, 7));
}

TEST_F(RankingFileTest, TwelveRecordsAreTenAfterTheNextSave) {
    const std::string whole = kKeptFile;
    writeBytes(path(), whole + "1,\"x\"\r\n2,\"y\"\r\n");
    save(load(RankingTable{}));
    EXPECT_EQ(fileBytes(path()), whole);
}

TEST_F(RankingFileTest, LoadMakesTheProgramsFolderCurrentAndReadsTheFile) {
    writeBytes(path(), "42,\"a\"\r\n");
    RankingTable table;
    ranking::Load(table, files);
    // Both paths are made canonical because the temporary folder may be reached through a symbolic
    // link, in which case the same folder could be spelled in two ways.
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(folder.path()));
    EXPECT_EQ(table.RankScore[1], 42);
}

// Where the program's folder cannot be made current, the file is still the
// one in the program's folder, never one in whatever folder is current.
TEST_F(RankingFileTest, TheFileIsAlwaysTheOneInTheProgramsFolder) {
    TemporaryFolder elsewhere;
    writeBytes(elsewhere.filePath("RankingData.dat"), "1,\"decoy\"\r\n");
    writeBytes(path(), "2,\"ours\"\r\n");
    // The current folder now holds a RankingData.dat of its own. Opening the file by its bare name
    // would load "decoy" and overwrite that file on saving, which the checks below would catch.
    fs::current_path(elsewhere.path());
    const RankingTable read = load(RankingTable{});
    EXPECT_EQ(read.RankName[1], u"ours");
    save(read);
    EXPECT_EQ(fileBytes(elsewhere.filePath("RankingData.dat")), "1,\"decoy\"\r\n");
}

TEST(RankingFolder, AProgramFolderThatIsGoneLeavesTheTableAsItWas) {
    CurrentFolderGuard currentFolder;
    const fs::path before = fs::current_path();
    fs::path gone;
    {
        // The folder lives only for this block. Afterwards gone names a folder that no longer
        // exists, so entering it and reading from it both have to fail.
        const TemporaryFolder folder;
        gone = folder.path();
    }
    StdRanking desk(gone);
    const TableCodePage932 codePage;
    ranking::RankingFiles files(desk.storage, codePage);
    RankingTable table = heldTable();
    ranking::Load(table, files);
    EXPECT_EQ(slotsOf(table), slotsOf(heldTable()));
    EXPECT_EQ(fs::current_path(), before);
}

// Every step of a save failing in turn: starting it, each of the ten record
// writes, and the commit.
TEST_F(RankingFileTest, AFailedSaveShowsTheMessageOnceAndLeavesTheOldFileWhole) {
    const std::string old = kKeptFile;
    const RankingTable table = tableOf({{50, u"新しい"}});
    const std::vector<Slot> before = slotsOf(table);
    // The steps are 0 for the start, 1 for the single write that carries all the records, and 2
    // for the commit.
    for (int step = FailingFiles::kStartStep; step <= FailingFiles::kCommitStep; ++step) {
        SCOPED_TRACE(step);
        // The old file is put back and the message list cleared in every round, so each failing
        // step is judged alone and exactly one message is expected.
        writeBytes(path(), old);
        dialogs.shown.clear();
        FailingFiles failing(desk.files, step);
        // The message may only appear once the unfinished write has been given up, so no write is
        // left open while the player looks at it. The callback refers to this round's failing
        // object and therefore has to be set anew each round.
        dialogs.whileOpen = [&](const ShownDialog&) { EXPECT_EQ(failing.openWrites, 0); };
        save(table, failing);
        expectOneFailureMessage();
        // Steps count from 0, so failing at step 1 means two were attempted. A higher count would
        // mean the save went on to commit after a failed write.
        EXPECT_EQ(failing.stepsTaken, step + 1);
        // At step 1 half of the new bytes have already gone through, so the old file survives only
        // if they do not go straight into it.
        EXPECT_EQ(fileBytes(path()), old);
        EXPECT_EQ(folderEntries(),
                  (std::vector<std::string>{".RankingData.dat.lock", "RankingData.dat"}));
        EXPECT_EQ(slotsOf(table), before);
    }
}

TEST_F(RankingFileTest, AFailedFirstSaveLeavesNoFileBehind) {
    for (int step = FailingFiles::kStartStep; step <= FailingFiles::kCommitStep; ++step) {
        FailingFiles failing(desk.files, step);
        save(RankingTable{}, failing);
        // With no earlier file, a failed save must not leave a partial RankingData.dat that the
        // next load would take for a ranking. The lock file stays behind even when the start
        // itself fails.
        EXPECT_EQ(folderEntries(), std::vector<std::string>{".RankingData.dat.lock"}) << step;
    }
    // The list is not cleared between rounds, so the three failing steps add up to three messages.
    EXPECT_EQ(dialogs.shown.size(), 3u);
}

TEST_F(RankingFileTest, ASaveTakesExactlyTheStartOneWriteAndTheCommit) {
    // Steps are counted up from 0 and so never equal -1: nothing fails, and the object only
    // counts. The total is three: start, one write and commit.
    FailingFiles counting(desk.files, -1);
    save(keptTable(), counting);
    EXPECT_EQ(counting.stepsTaken, FailingFiles::kCommitStep + 1);
    EXPECT_EQ(counting.openWrites, 0);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileBytes(path()), kKeptFile);
}

TEST_F(RankingFileTest, LoadAndSaveWorkAfterAFailedLoadOrSave) {
    ASSERT_TRUE(fs::create_directory(path()));
    EXPECT_EQ(slotsOf(load(heldTable())), slotsOf(heldTable()));
    save(keptTable());
    expectOneFailureMessage();
    EXPECT_TRUE(fs::is_directory(path()));

    ASSERT_TRUE(fs::remove(path()));
    FailingFiles failing(desk.files, 1);
    save(keptTable(), failing);
    save(keptTable());
    // One message came from the save onto the folder and one from the planted write failure. The
    // last save worked and added none, so an earlier failure does not hold back a later save.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(fileBytes(path()), kKeptFile);
    EXPECT_EQ(load(RankingTable{}).RankName[1], u"たろう");
}

TEST_F(RankingFileTest, AFolderInPlaceOfTheFileFailsEverySave) {
    ASSERT_TRUE(fs::create_directory(path()));
    save(keptTable());
    expectOneFailureMessage();
    save(keptTable());
    // The second failing save shows its own message: the failure is reported each time, not just
    // the first.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(fs::is_directory(path()));
}

// Something that is not a regular file in the file's place reads as a
// missing file, and opening it never waits: a FIFO would wait for a writer.
TEST_F(RankingFileTest, ANonFileInThePlaceOfTheFileReadsAsMissingAtOnce) {
    KELVORA_SKIP_WITHOUT_SPECIAL_FILES();
    ASSERT_TRUE(testing_support::makeFifo(path()));
    // Starts as a value that is neither missing nor a file's content, so that nullopt below can
    // only come from the read itself.
    std::optional<std::string> read = "not read";
    ASSERT_TRUE(returnsWithoutAWriter(path(), [&] { read = files.read(); }));
    EXPECT_EQ(read, std::nullopt);
    EXPECT_EQ(slotsOf(load(heldTable())), slotsOf(heldTable()));
    save(keptTable());  // the save puts a whole file in its place
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_TRUE(fs::is_regular_file(path()));  // a FIFO's read would wait for ever
    EXPECT_EQ(fileBytes(path()), kKeptFile);
}

TEST_F(RankingFileTest, ASocketADeviceOrAFolderInThePlaceOfTheFileReadsAsMissing) {
    // Each maker puts one kind of thing at path() and returns whether it managed to, so a failed
    // setup stops the test instead of passing for a missing file.
    std::vector<std::function<bool()>> makers = {
        [&] { return fs::create_directory(path()); },
    };
#ifndef _WIN32
    // A socket or a device in emscripten's file system reads as a file.
    if (testing_support::kRealSpecialFiles) {
        makers.insert(makers.end(),
                      {
                          [&] {
                              const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
                              sockaddr_un address{};
                              address.sun_family = AF_UNIX;
                              const std::string name = path().string();
                              // sun_path is an array of fixed size. A name must be shorter than
                              // it, so that the zero left by the initialisation of address still
                              // ends the string.
                              if (listener < 0 || name.size() >= sizeof(address.sun_path)) {
                                  return false;
                              }
                              std::copy(name.begin(), name.end(), address.sun_path);
                              const bool bound =
                                  ::bind(listener, reinterpret_cast<sockaddr*>(&address),
                                         sizeof(address)) == 0;
                              ::close(listener);  // the socket file stays
                              return bound;
                          },
                          [&] {
                              std::error_code error;
                              // Reading /dev/zero never reaches an end, so the kind of file has to
                              // be judged by what the link points to, before any reading to the
                              // end.
                              fs::create_symlink("/dev/zero", path(), error);
                              return !error;
                          },
                      });
    }
#endif
    for (const auto& make : makers) {
        ASSERT_TRUE(make());
        std::optional<std::string> read = "not read";
        EXPECT_TRUE(returnsWithoutAWriter(path(), [&] { read = files.read(); }));
        EXPECT_EQ(read, std::nullopt) << static_cast<int>(fs::symlink_status(path()).type());
        // Clears the place for the next maker. For the link this removes the link itself and not
        // the device behind it.
        ASSERT_TRUE(fs::remove(path()));
    }
}

TEST_F(RankingFileTest, ALinkToAFileReadsTheFile) {
    KELVORA_SKIP_WITHOUT_POSIX_FILES();  // links need a privilege on Windows
    const fs::path target = folder.filePath("kept.dat");
    writeBytes(target, kKeptFile);
    fs::create_symlink(target, path());
    // A link as such is no reason to refuse: what counts is its target, here a regular file. The
    // comparison is on the raw bytes, before any record is parsed.
    EXPECT_EQ(files.read(), kKeptFile);
}

// Permission bits do not stop root, as CI runs.
#define SKIP_WHEN_ROOT()                                                 \
    if (testing_support::runningAsRoot()) {                              \
        GTEST_SKIP() << "permission bits do not stop root from writing"; \
    }

TEST_F(RankingFileTest, AReadOnlyFileFailsEverySaveAndTheNextLoadReadsItAgain) {
    // This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a
    // helper function it would end only the helper and the test would run on.
    SKIP_WHEN_ROOT();
    const std::string old = kKeptFile;
    writeBytes(path(), old);
    // Read-only: on Windows the file's read-only attribute.
    fs::permissions(path(), fs::perms::owner_read, fs::perm_options::replace);
    RankingTable table = load(RankingTable{});
    table.RankScore[1] = 1;  // the game just played
    table.RankName[1] = u"lost";
    // The folder still takes new files, and on POSIX systems renaming one over a read-only file
    // needs only the folder's permission. The save must fail all the same, so the file's own
    // read-only state has to count.
    save(table);
    expectOneFailureMessage();
    save(table);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(fileBytes(path()), old);
    // Loading into the changed table shows that the file's first entry replaces "lost": a result
    // that could not be saved does not outlive the next load.
    EXPECT_EQ(load(table).RankName[1], u"たろう");
    fs::permissions(path(), fs::perms::owner_all, fs::perm_options::replace);  // to clean up
}

TEST_F(RankingFileTest, AnUnreadableFileFailsSilently) {
    KELVORA_SKIP_WITHOUT_POSIX_FILES();
    SKIP_WHEN_ROOT();
    writeBytes(path(), kKeptFile);
    // The file exists and has content but may not be opened for reading. The load treats it like a
    // missing one: the held table stays as it was and no dialog appears.
    fs::permissions(path(), fs::perms::owner_write, fs::perm_options::replace);
    EXPECT_EQ(slotsOf(load(heldTable())), slotsOf(heldTable()));
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
