#include "ranking/ranking_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ranking/ranking.h"
#include "ranking_fixtures.h"
#include "support/fakes.h"

using namespace ranking_fixtures;
using testing_support::FakeDialogs;
using testing_support::ShownDialog;

namespace {

const QString kTitle = QStringLiteral(u"二酸化炭素");
const QString kSaveFailed = QStringLiteral(u"ランキングファイルの保存に失敗しました。");
const QByteArray kEmptySlot = QByteArray::fromHex("302C22220D0A");

// A table worth keeping: extremes, negatives, Japanese, empty names, commas, quotes.
RankingTable keptTable() {
    return tableOf({{32767, QStringLiteral(u"たろう")},
                    {35, QStringLiteral(u"はなこ")},
                    {12, QStringLiteral("a,b")},
                    {7, QStringLiteral("say \"hi\"")},
                    {0, QString()},
                    {-3, QStringLiteral(u"じろう")},
                    {-5, QString()},
                    {-100, QStringLiteral(u",\"ｱｲｳ\",")},
                    {-32767, QStringLiteral(u"①髙～")},
                    {-32768, QStringLiteral(" spaced ")}});
}

// keptTable() as RankingData.dat holds it.
const QByteArray kKeptFile = QByteArray(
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

class RankingFileTest : public ::testing::Test {
  protected:
    QString path() const { return folder.filePath(QStringLiteral("RankingData.dat")); }
    void save(const RankingTable& table) { ranking::SaveRanking(table, files, dialogs, kTitle); }
    void save(const RankingTable& table, ranking::RankingFiles& through) {
        ranking::SaveRanking(table, through, dialogs, kTitle);
    }
    RankingTable load(RankingTable table) {
        ranking::LoadRanking(table, files);
        return table;
    }
    // Nothing beside the ranking file: no new file left over from a save.
    QStringList folderEntries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void expectOneFailureMessage() {
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, ShownDialog::Message);
        EXPECT_EQ(dialogs.shown[0].text, kSaveFailed);
        EXPECT_EQ(dialogs.shown[0].title, kTitle);
        EXPECT_EQ(dialogs.shown[0].buttons, board::MessageButtons::Ok);
    }

    CurrentFolderGuard currentFolder;
    QTemporaryDir folder;
    ranking::FolderRankingFiles files{folder.path()};
    FakeDialogs dialogs;
};

TEST_F(RankingFileTest, FirstSaveWithoutAFileWritesTenEmptySlotsIn60Bytes) {
    save(RankingTable{});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileBytes(path()), kEmptySlot.repeated(10));
    EXPECT_EQ(fileBytes(path()).size(), 60);
}

TEST_F(RankingFileTest, SavesTwoNamedEntriesAndEightEmptySlotsByteForByte) {
    RankingTable table =
        tableOf({{35, QStringLiteral(u"たろう")}, {-3, QStringLiteral(u"はなこ")}});
    table.RankScore[11] = 99;
    table.RankName[11] = QStringLiteral("never written");
    save(table);
    EXPECT_EQ(fileBytes(path()), QByteArray::fromHex("33352C2282BD82EB82A4220D0A"
                                                     "2D332C2282CD82C882B1220D0A") +
                                     kEmptySlot.repeated(8));
}

TEST_F(RankingFileTest, ReadsBackExactlyTheTenEntriesWritten) {
    const RankingTable kept = keptTable();
    save(kept);
    EXPECT_EQ(fileBytes(path()), kKeptFile);
    const RankingTable read = load(heldTable());
    std::vector<Slot> expected = slotsOf(kept);
    expected.back() = {1011, QStringLiteral("held 11")};  // slot 11 is never read
    EXPECT_EQ(slotsOf(read), expected);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Every character Windows writes in a form of its own, saved, loaded and
// saved again: the JIS forms come back as the code page's forms, everything
// else as it was, and the second save writes the same bytes.
TEST_F(RankingFileTest, NamesInEveryFormWindowsWritesRoundTrip) {
    const RankingTable written = tableOf({{50, QStringLiteral(u"〜‖−¢£¬—")},
                                          {40, QStringLiteral(u"～∥－￠￡￢―")},
                                          {30, QStringLiteral(u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3")},
                                          {20, QStringLiteral(u"ﾀﾛｳ・")},
                                          {10, QStringLiteral(u"é😀")}});
    const QByteArray jis("\x81\x60\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C");
    const QByteArray file = "50,\"" + jis + "\"\r\n" + "40,\"" + jis + "\"\r\n" +
                            "30,\"\x80\xA0\xFD\xFE\xFF\"\r\n" + "20,\"\xC0\xDB\xB3\x81\x45\"\r\n" +
                            "10,\"??\"\r\n" + kEmptySlot.repeated(5);
    save(written);
    EXPECT_EQ(fileBytes(path()), file);

    const RankingTable read = load(heldTable());
    RankingTable expected = written;
    expected.RankName[1] = written.RankName[2];
    expected.RankName[5] = QStringLiteral("??");
    expected.RankScore[11] = 1011;
    expected.RankName[11] = QStringLiteral("held 11");
    EXPECT_EQ(slotsOf(read), slotsOf(expected));
    save(read);
    EXPECT_EQ(fileBytes(path()), file);
    EXPECT_TRUE(dialogs.shown.empty());
}

// One odd byte in a name no longer stops the reading, so the next save
// keeps every entry after it.
TEST_F(RankingFileTest, BytesThatMakeNoCharacterCostNoEntry) {
    QByteArray file = "9,\"a\x82\"\r\n8,\"\x82\x40\"\r\n7,\"\x82\x22\x22\"\r\n6,\"\x80\"\r\n";
    for (int score = 5; score >= 0; --score) {
        file += QByteArray::number(score) + ",\"p\"\r\n";
    }
    writeBytes(path(), file);
    const RankingTable read = load(heldTable());
    std::vector<Slot> expected = {{9, QStringLiteral(u"a・")},
                                  {8, QStringLiteral(u"・")},
                                  {7, QStringLiteral(u"・\"")},
                                  {6, QStringLiteral(u"\u0080")}};
    for (std::int16_t score = 5; score >= 0; --score) {
        expected.push_back({score, QStringLiteral("p")});
    }
    expected.push_back({1011, QStringLiteral("held 11")});
    EXPECT_EQ(slotsOf(read), expected);

    save(read);
    QByteArray saved = "9,\"a\x81\x45\"\r\n8,\"\x81\x45\"\r\n7,\"\x81\x45\"\"\"\r\n6,\"\x80\"\r\n";
    saved += file.mid(file.indexOf("5,"));
    EXPECT_EQ(fileBytes(path()), saved);
    EXPECT_EQ(slotsOf(load(heldTable())), expected);
}

struct LoadCase {
    const char* what;
    std::optional<QByteArray> file;  // nothing: no file at all
    std::vector<Slot> read;          // what slots 1, 2, ... take; the rest keep what they held
};

TEST_F(RankingFileTest, ReadingStopsSilentlyAndKeepsWhatItHasNotReached) {
    const RankingTable kept = keptTable();
    const QByteArray whole = kKeptFile;
    std::vector<Slot> keptSlots = slotsOf(kept);
    keptSlots.pop_back();
    const LoadCase cases[] = {
        {"no file", std::nullopt, {}},
        {"empty file", QByteArray(), {}},
        {"three records", "1,\"a\"\r\n2,\"b\"\r\n3,\"c\"\r\n", {{1, "a"}, {2, "b"}, {3, "c"}}},
        {"score out of range",
         "1,\"a\"\r\n2,\"b\"\r\n32768,\"c\"\r\n4,\"d\"\r\n",
         {{1, "a"}, {2, "b"}}},
        {"score below range", "1,\"a\"\r\n-32769,\"b\"\r\n", {{1, "a"}}},
        {"ten records", whole, keptSlots},
        {"twelve records", whole + "1,\"x\"\r\n2,\"y\"\r\n", keptSlots},
    };
    for (const LoadCase& c : cases) {
        QFile::remove(path());
        if (c.file) {
            writeBytes(path(), *c.file);
        }
        std::vector<Slot> expected = slotsOf(heldTable());
        std::copy(c.read.begin(), c.read.end(), expected.begin());
        EXPECT_EQ(slotsOf(load(heldTable())), expected) << c.what;
        EXPECT_EQ(fileBytes(path()), c.file.value_or(QByteArray())) << c.what;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RankingFileTest, AShortFileIsWholeAgainAfterTheNextSave) {
    writeBytes(path(), "1,\"a\"\r\n2,\"b\"\r\n3,\"c\"\r\n");
    const RankingTable read = load(RankingTable{});
    save(read);
    EXPECT_EQ(fileBytes(path()),
              QByteArray("1,\"a\"\r\n2,\"b\"\r\n3,\"c\"\r\n") + kEmptySlot.repeated(7));
}

TEST_F(RankingFileTest, TwelveRecordsAreTenAfterTheNextSave) {
    const QByteArray whole = kKeptFile;
    writeBytes(path(), whole + "1,\"x\"\r\n2,\"y\"\r\n");
    save(load(RankingTable{}));
    EXPECT_EQ(fileBytes(path()), whole);
}

TEST_F(RankingFileTest, LoadMakesTheProgramsFolderCurrentAndReadsTheFile) {
    writeBytes(path(), "42,\"a\"\r\n");
    RankingTable table;
    ranking::Load(table, files);
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(table.RankScore[1], 42);
}

// Where the program's folder cannot be made current, the file is still the
// one in the program's folder, never one in whatever folder is current.
TEST_F(RankingFileTest, TheFileIsAlwaysTheOneInTheProgramsFolder) {
    QTemporaryDir elsewhere;
    writeBytes(QDir(elsewhere.path()).filePath(QStringLiteral("RankingData.dat")),
               "1,\"decoy\"\r\n");
    writeBytes(path(), "2,\"ours\"\r\n");
    QDir::setCurrent(elsewhere.path());
    const RankingTable read = load(RankingTable{});
    EXPECT_EQ(read.RankName[1], QStringLiteral("ours"));
    save(read);
    EXPECT_EQ(fileBytes(QDir(elsewhere.path()).filePath(QStringLiteral("RankingData.dat"))),
              QByteArray("1,\"decoy\"\r\n"));
}

TEST(RankingFolder, AProgramFolderThatIsGoneLeavesTheTableAsItWas) {
    CurrentFolderGuard currentFolder;
    const QString before = QDir::currentPath();
    QString gone;
    {
        QTemporaryDir folder;
        gone = folder.path();
    }
    ranking::FolderRankingFiles files(gone);
    RankingTable table = heldTable();
    ranking::Load(table, files);
    EXPECT_EQ(slotsOf(table), slotsOf(heldTable()));
    EXPECT_EQ(QDir::currentPath(), before);
}

// Every step of a save failing in turn: starting it, each of the ten record
// writes, and the commit.
TEST_F(RankingFileTest, AFailedSaveShowsTheMessageOnceAndLeavesTheOldFileWhole) {
    const QByteArray old = kKeptFile;
    const RankingTable table = tableOf({{50, QStringLiteral(u"新しい")}});
    const std::vector<Slot> before = slotsOf(table);
    for (int step = FailingFiles::kStartStep; step <= FailingFiles::kCommitStep; ++step) {
        SCOPED_TRACE(step);
        writeBytes(path(), old);
        dialogs.shown.clear();
        FailingFiles failing(files, step);
        dialogs.whileOpen = [&](const ShownDialog&) { EXPECT_EQ(failing.openWrites, 0); };
        save(table, failing);
        expectOneFailureMessage();
        EXPECT_EQ(failing.stepsTaken, step + 1);
        EXPECT_EQ(fileBytes(path()), old);
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("RankingData.dat")});
        EXPECT_EQ(slotsOf(table), before);
    }
}

TEST_F(RankingFileTest, AFailedFirstSaveLeavesNoFileBehind) {
    for (int step = FailingFiles::kStartStep; step <= FailingFiles::kCommitStep; ++step) {
        FailingFiles failing(files, step);
        save(RankingTable{}, failing);
        EXPECT_TRUE(folderEntries().isEmpty()) << step;
    }
    EXPECT_EQ(dialogs.shown.size(), 12u);
}

TEST_F(RankingFileTest, ASaveTakesExactlyTheStartTenWritesAndTheCommit) {
    FailingFiles counting(files, -1);
    save(keptTable(), counting);
    EXPECT_EQ(counting.stepsTaken, FailingFiles::kCommitStep + 1);
    EXPECT_EQ(counting.openWrites, 0);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fileBytes(path()), kKeptFile);
}

TEST_F(RankingFileTest, LoadAndSaveWorkAfterAFailedLoadOrSave) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("RankingData.dat")));
    EXPECT_EQ(slotsOf(load(heldTable())), slotsOf(heldTable()));
    save(keptTable());
    expectOneFailureMessage();
    EXPECT_TRUE(QFileInfo(path()).isDir());

    ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("RankingData.dat")));
    FailingFiles failing(files, 5);
    save(keptTable(), failing);
    save(keptTable());
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(fileBytes(path()), kKeptFile);
    EXPECT_EQ(load(RankingTable{}).RankName[1], QStringLiteral(u"たろう"));
}

TEST_F(RankingFileTest, AFolderInPlaceOfTheFileFailsEverySave) {
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("RankingData.dat")));
    save(keptTable());
    expectOneFailureMessage();
    save(keptTable());
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// Something that is not a regular file in the file's place reads as a
// missing file, and opening it never waits: a FIFO would wait for a writer.
TEST_F(RankingFileTest, ANonFileInThePlaceOfTheFileReadsAsMissingAtOnce) {
    const QByteArray name = QFile::encodeName(path());
    ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
    std::optional<QByteArray> read = QByteArray("not read");
    EXPECT_TRUE(returnsWithoutAWriter(path(), [&] { read = files.read(); }));
    EXPECT_EQ(read, std::nullopt);
    EXPECT_EQ(slotsOf(load(heldTable())), slotsOf(heldTable()));
    save(keptTable());  // the save puts a whole file in its place
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(QFileInfo(path()).isFile());
    EXPECT_EQ(fileBytes(path()), kKeptFile);
}

TEST_F(RankingFileTest, ASocketADeviceOrAFolderInThePlaceOfTheFileReadsAsMissing) {
    const std::function<bool()> makers[] = {
        [&] {
            const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path());
            if (listener < 0 || name.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) {
                return false;
            }
            std::copy(name.begin(), name.end(), address.sun_path);
            const bool bound =
                ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
            ::close(listener);  // the socket file stays
            return bound;
        },
        [&] { return QFile::link(QStringLiteral("/dev/zero"), path()); },
        [&] { return QDir(folder.path()).mkdir(QStringLiteral("RankingData.dat")); },
    };
    for (const auto& make : makers) {
        ASSERT_TRUE(make());
        std::optional<QByteArray> read = QByteArray("not read");
        EXPECT_TRUE(returnsWithoutAWriter(path(), [&] { read = files.read(); }));
        EXPECT_EQ(read, std::nullopt) << QFileInfo(path()).symLinkTarget().toStdString();
        ASSERT_TRUE(QFile::remove(path()) ||
                    QDir(folder.path()).rmdir(QStringLiteral("RankingData.dat")));
    }
}

TEST_F(RankingFileTest, ALinkToAFileReadsTheFile) {
    const QString target = folder.filePath(QStringLiteral("kept.dat"));
    writeBytes(target, kKeptFile);
    ASSERT_TRUE(QFile::link(target, path()));
    EXPECT_EQ(files.read(), kKeptFile);
}

// Permission bits do not stop root, as CI runs.
#define SKIP_WHEN_ROOT()                                                 \
    if (geteuid() == 0) {                                                \
        GTEST_SKIP() << "permission bits do not stop root from writing"; \
    }

TEST_F(RankingFileTest, AReadOnlyFileFailsEverySaveAndTheNextLoadReadsItAgain) {
    SKIP_WHEN_ROOT();
    const QByteArray old = kKeptFile;
    writeBytes(path(), old);
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadUser));
    RankingTable table = load(RankingTable{});
    table.RankScore[1] = 1;  // the game just played
    table.RankName[1] = QStringLiteral("lost");
    save(table);
    expectOneFailureMessage();
    save(table);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(fileBytes(path()), old);
    EXPECT_EQ(load(table).RankName[1], QStringLiteral(u"たろう"));
}

TEST_F(RankingFileTest, AFolderWithoutWriteAccessFailsTheSave) {
    SKIP_WHEN_ROOT();
    writeBytes(path(), kEmptySlot.repeated(10));
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    save(keptTable());
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    expectOneFailureMessage();
    EXPECT_EQ(fileBytes(path()), kEmptySlot.repeated(10));
}

TEST_F(RankingFileTest, AnUnreadableFileFailsSilently) {
    SKIP_WHEN_ROOT();
    writeBytes(path(), kKeptFile);
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::WriteOwner));
    EXPECT_EQ(slotsOf(load(heldTable())), slotsOf(heldTable()));
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
