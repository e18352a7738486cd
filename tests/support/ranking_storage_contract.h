// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "board/desktop_files.h"
#include "support/temporary_folder.h"

// What every desktop's files promise the ranking, as typed tests: instantiate
// them with a maker type whose make(folder) returns them with that program
// folder.
//   INSTANTIATE_TYPED_TEST_SUITE_P(Qt, RankingStorageContract, QtMaker);
namespace testing_support {

template <typename Maker>
class RankingStorageContract : public ::testing::Test {
  protected:
    std::filesystem::path file(const std::string& name) const { return folder.filePath(name); }

    CurrentFolderGuard currentFolder;
    TemporaryFolder folder;
    std::unique_ptr<board::DesktopFiles> storage = Maker::make(folder.path());
};

TYPED_TEST_SUITE_P(RankingStorageContract);

TYPED_TEST_P(RankingStorageContract, ReadsARegularFileUpToTheCap) {
    const std::filesystem::path path = this->file("RankingData.dat");
    // The length of 9 is given because the text holds a zero byte; without it the string would end
    // after the line break and the last two bytes would go untested.
    ASSERT_TRUE(writeBytes(path, std::string("1,\"a\"\r\n\0\xFF", 9)));
    EXPECT_EQ(this->storage->read(path, 100), std::string("1,\"a\"\r\n\0\xFF", 9));
    // A file longer than the cap is cut, not refused: 3 of the 9 bytes come back. A cap of 0 gives
    // an empty string, which is still a successful read.
    EXPECT_EQ(this->storage->read(path, 3), "1,\"");
    EXPECT_EQ(this->storage->read(path, 0), "");
    // An empty file reads as an empty string, to be told apart from the nullopt of a file that
    // cannot be read.
    ASSERT_TRUE(writeBytes(path, ""));
    EXPECT_EQ(this->storage->read(path, 100), "");
}

TYPED_TEST_P(RankingStorageContract, ReadsThroughALinkToARegularFile) {
    KELVORA_SKIP_WITHOUT_POSIX_FILES();  // links need a privilege on Windows
    const std::filesystem::path target = this->file("elsewhere.dat");
    ASSERT_TRUE(writeBytes(target, "7,\"x\"\r\n"));
    // The kind of file is judged at the link's target, not at the link, so a player may keep the
    // ranking elsewhere.
    std::filesystem::create_symlink(target, this->file("RankingData.dat"));
    EXPECT_EQ(this->storage->read(this->file("RankingData.dat"), 100), "7,\"x\"\r\n");
}

// A FIFO would wait for a writer for ever, a device could be endless, a
// folder holds no bytes: none of them is read, and none makes reading wait.
TYPED_TEST_P(RankingStorageContract, RefusesAnythingButARegularFileAtOnce) {
    if (kRealSpecialFiles) {
        const std::filesystem::path fifo = this->file("RankingData.dat");
        ASSERT_TRUE(makeFifo(fifo));
        // Starts with a value that read() must overwrite. Were it nullopt from the start, the
        // check below would pass even if the call had never finished.
        std::optional<std::string> read = "not read";
        EXPECT_TRUE(returnsWithoutAWriter(fifo, [&] { read = this->storage->read(fifo, 100); }));
        EXPECT_EQ(read, std::nullopt);
        EXPECT_EQ(this->storage->read("/dev/zero", 100), std::nullopt);
    }
    EXPECT_EQ(this->storage->read(this->folder.path(), 100), std::nullopt);
    EXPECT_EQ(this->storage->read(this->file("missing.dat"), 100), std::nullopt);
}

TYPED_TEST_P(RankingStorageContract, AWriteReplacesTheFileOnlyWhenCommitted) {
    const std::filesystem::path path = this->file("RankingData.dat");
    ASSERT_TRUE(writeBytes(path, "old"));
    {
        // The inner block destroys the write object before the folder is counted, so anything it
        // cleans up late is gone by then.
        std::unique_ptr<board::FileWrite> write = this->storage->startWrite(path);
        ASSERT_NE(write, nullptr);
        EXPECT_TRUE(write->write("new "));
        // Checked after each part: the new bytes must stay out of the real file until commit, or a
        // crash halfway would leave a mixture.
        EXPECT_EQ(fileBytes(path), "old");
        EXPECT_TRUE(write->write("bytes"));
        EXPECT_EQ(fileBytes(path), "old");
        EXPECT_TRUE(write->commit());
    }
    EXPECT_EQ(fileBytes(path), "new bytes");
    // One file and nothing left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(this->folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TYPED_TEST_P(RankingStorageContract, AnUncommittedWriteLeavesTheOldFileAndNothingElse) {
    const std::filesystem::path path = this->file("RankingData.dat");
    ASSERT_TRUE(writeBytes(path, "old"));
    {
        // The end of this block drops the write without a commit, as an early return or an error
        // in the game would.
        std::unique_ptr<board::FileWrite> write = this->storage->startWrite(path);
        ASSERT_NE(write, nullptr);
        EXPECT_TRUE(write->write("half a"));
    }
    EXPECT_EQ(fileBytes(path), "old");
    // The one entry is the old file. A temporary file left behind would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(this->folder.path()),
                            std::filesystem::directory_iterator()),
              1);
    // Without an old file, nothing at all.
    std::filesystem::remove(path);
    // Started and dropped at once, without a byte written: not even an empty file may appear under
    // the name.
    this->storage->startWrite(path).reset();
    EXPECT_TRUE(std::filesystem::is_empty(this->folder.path()));
}

TYPED_TEST_P(RankingStorageContract, AFolderInPlaceOfTheFileCannotBeWritten) {
    const std::filesystem::path path = this->file("RankingData.dat");
    std::filesystem::create_directory(path);
    std::string failure;
    EXPECT_EQ(this->storage->startWrite(path, &failure), nullptr);
    EXPECT_NE(failure, "");
    EXPECT_EQ(this->storage->startWrite(this->file("no such folder") / "RankingData.dat"), nullptr);
}

// A new file replaces a FIFO that stood in its place.
TYPED_TEST_P(RankingStorageContract, AWriteReplacesAFifo) {
    KELVORA_SKIP_WITHOUT_POSIX_FILES();
    const std::filesystem::path path = this->file("RankingData.dat");
    ASSERT_TRUE(makeFifo(path));
    // Opening the FIFO itself for writing would wait for a reader. The new file has to be prepared
    // apart from it and put in its place by commit.
    std::unique_ptr<board::FileWrite> write = this->storage->startWrite(path);
    ASSERT_NE(write, nullptr);
    EXPECT_TRUE(write->write("whole"));
    EXPECT_TRUE(write->commit());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(this->storage->read(path, 100), "whole");
}

TYPED_TEST_P(RankingStorageContract, FoldersAreEnteredMadeAndTold) {
    EXPECT_EQ(this->storage->programFolder(), this->folder.path());
    this->storage->enterFolder(this->folder.path());
    // Both sides are made canonical because the temporary folder may be reached through a link,
    // and the same place would then have two spellings.
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()),
              std::filesystem::canonical(this->folder.path()));
    this->storage->enterFolder(this->file("missing"));  // changes nothing
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()),
              std::filesystem::canonical(this->folder.path()));

    const std::filesystem::path nested = this->file("a") / "b" / "c";
    // A folder that does not exist yet takes no files, even though it could be made.
    EXPECT_FALSE(this->storage->canCreateFilesIn(nested));
    // All three levels are missing here, so one call has to make a, b and c.
    EXPECT_TRUE(this->storage->makeFolders(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(this->storage->canCreateFilesIn(nested));
    // True says that the folder is there afterwards, not that this call made it.
    EXPECT_TRUE(this->storage->makeFolders(nested));  // already there
    ASSERT_TRUE(writeBytes(this->file("plain"), "x"));
    EXPECT_FALSE(this->storage->canCreateFilesIn(this->file("plain")));
    // A plain file on the way cannot hold a folder, so the call reports failure.
    EXPECT_FALSE(this->storage->makeFolders(this->file("plain") / "below"));
}

// Asking whether a folder takes new files tries nothing in it.
TYPED_TEST_P(RankingStorageContract, LookingWhetherAFolderTakesFilesLeavesItAsItWas) {
    namespace fs = std::filesystem;
    const fs::path path = this->file("RankingData.dat");
    ASSERT_TRUE(writeBytes(path, "kept"));
    // Read after the file has been written, since making that entry dates the folder too. On
    // POSIX, a probe file made and removed again would also change this time, even though the
    // entry count would still be 1.
    const fs::file_time_type before = fs::last_write_time(this->folder.path());
    EXPECT_TRUE(this->storage->canCreateFilesIn(this->folder.path()));
    EXPECT_FALSE(this->storage->canCreateFilesIn(path));
    EXPECT_FALSE(this->storage->canCreateFilesIn(this->file("missing")));
    // POSIX can tell without trying; Windows can tell for sure only by
    // making a file that goes when closed, which dates the folder anew.
    if (kPosixFiles) {
        EXPECT_EQ(fs::last_write_time(this->folder.path()), before);
    }
    EXPECT_EQ(fileBytes(path), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(this->folder.path()), fs::directory_iterator()),
              1);
}

// The player's data folder, when it has to be made, is the player's alone;
// a folder that is already there keeps its permissions.
TYPED_TEST_P(RankingStorageContract, MadeFoldersAreOpenToTheirOwnerAlone) {
    KELVORA_SKIP_WITHOUT_POSIX_FILES();  // Windows' new folders take their parent's access list
    namespace fs = std::filesystem;
    // Kept to show at the end that making folders below leaves the parent's permissions untouched.
    const fs::perms existing = fs::status(this->folder.path()).permissions();
    const fs::path nested = this->file("share") / "kelvora";
    ASSERT_TRUE(this->storage->makeFolders(nested));
    // Both new levels are checked, because giving the permissions to the last folder alone would
    // leave the one between open to others.
    for (const fs::path& made : {nested.parent_path(), nested}) {
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    }
    EXPECT_EQ(fs::status(this->folder.path()).permissions(), existing);
}

// Nothing is made below a folder that takes no new files.
TYPED_TEST_P(RankingStorageContract, NoFolderIsMadeInAReadOnlyFolder) {
    KELVORA_SKIP_WITHOUT_POSIX_FILES();
    if (runningAsRoot()) {
        GTEST_SKIP() << "permission bits do not stop root from writing";
    }
    namespace fs = std::filesystem;
    const fs::path locked = this->file("locked");
    ASSERT_TRUE(this->storage->makeFolders(locked));
    // Read and execute still let the owner list and enter the folder; making an entry in it needs
    // the write bit, which is gone.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    EXPECT_FALSE(this->storage->makeFolders(locked / "kelvora"));
    EXPECT_TRUE(this->storage->makeFolders(locked));  // already there
    EXPECT_TRUE(fs::is_empty(locked));
    // Write permission is given back before the temporary folder is cleared: had something been
    // made in there after all, it could not be removed otherwise.
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
}

TYPED_TEST_P(RankingStorageContract, AReadOnlyFolderTakesNoNewFiles) {
    KELVORA_SKIP_WITHOUT_POSIX_FILES();
    if (runningAsRoot()) {
        GTEST_SKIP() << "permission bits do not stop root from writing";
    }
    namespace fs = std::filesystem;
    const fs::path locked = this->file("locked");
    ASSERT_TRUE(this->storage->makeFolders(locked));
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec,
                    fs::perm_options::replace);
    // The question and the deed must agree: where canCreateFilesIn says no, startWrite gives no
    // write object either.
    EXPECT_FALSE(this->storage->canCreateFilesIn(locked));
    EXPECT_EQ(this->storage->startWrite(locked / "RankingData.dat"), nullptr);
    fs::permissions(locked, fs::perms::owner_all, fs::perm_options::replace);
}

// The lock file is made at the first try and held by one taker at a time,
// in one process as between processes, until its lock goes.
TYPED_TEST_P(RankingStorageContract, ALockIsHeldByOneTakerUntilItGoes) {
    const std::filesystem::path lockFile = this->file(".RankingData.dat.lock");
    board::LockTry first = this->storage->tryLock(lockFile);
    ASSERT_NE(first.lock, nullptr) << first.failure;
    EXPECT_TRUE(std::filesystem::is_regular_file(lockFile));
    if (kRealLocks) {
        const board::LockTry second = this->storage->tryLock(lockFile);
        EXPECT_EQ(second.lock, nullptr);
        EXPECT_TRUE(second.busy);
    }
    first.lock.reset();
    const board::LockTry again = this->storage->tryLock(lockFile);
    EXPECT_NE(again.lock, nullptr) << again.failure;
}

// Something else in the lock file's place is no lock, and no reason to wait.
TYPED_TEST_P(RankingStorageContract, OnlyARegularFileIsTakenForTheLockFile) {
    const std::filesystem::path lockFile = this->file(".RankingData.dat.lock");
    std::filesystem::create_directory(lockFile);
    board::LockTry inAFolder = this->storage->tryLock(lockFile);
    EXPECT_EQ(inAFolder.lock, nullptr);
    EXPECT_FALSE(inAFolder.busy);
    EXPECT_NE(inAFolder.failure, "");
    EXPECT_FALSE(this->storage->tryLock(this->file("missing") / "lock").lock);
    if (kRealSpecialFiles) {
        const std::filesystem::path fifo = this->file(".fifo.lock");
        ASSERT_TRUE(makeFifo(fifo));
        board::LockTry attempt;
        EXPECT_TRUE(returnsWithoutAWriter(fifo, [&] { attempt = this->storage->tryLock(fifo); }));
        EXPECT_EQ(attempt.lock, nullptr);
        EXPECT_FALSE(attempt.busy);
    }
}

REGISTER_TYPED_TEST_SUITE_P(RankingStorageContract, ALockIsHeldByOneTakerUntilItGoes,
                            OnlyARegularFileIsTakenForTheLockFile, ReadsARegularFileUpToTheCap,
                            ReadsThroughALinkToARegularFile, RefusesAnythingButARegularFileAtOnce,
                            AWriteReplacesTheFileOnlyWhenCommitted,
                            AnUncommittedWriteLeavesTheOldFileAndNothingElse,
                            AFolderInPlaceOfTheFileCannotBeWritten, AWriteReplacesAFifo,
                            FoldersAreEnteredMadeAndTold,
                            LookingWhetherAFolderTakesFilesLeavesItAsItWas,
                            MadeFoldersAreOpenToTheirOwnerAlone, NoFolderIsMadeInAReadOnlyFolder,
                            AReadOnlyFolderTakesNoNewFiles);

}  // namespace testing_support
