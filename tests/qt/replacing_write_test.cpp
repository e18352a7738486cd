// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/replacing_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// Every name in the folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool save(const fs::path& file, const std::string& bytes,
          qt::NewFile start = qt::NewFile::NamelessWherePossible) {
    const std::unique_ptr<board::FileWrite> write = qt::startReplacing(file, start);
    return write != nullptr && write->write(bytes) && write->commit();
}

// A hidden new file as a save leaves it when it is killed after naming its
// new file and before renaming it, its writer gone.
const char* const kLeftover = ".RankingData.dat.0123456789abcdef.new";

// Another running game in the middle of a save: a process that holds the
// writer's lock on a new file until it is let go.
class LiveWriter {
  public:
    explicit LiveWriter(const fs::path& newFile) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);  // so that the parent's close ends the wait
            const int fd = ::open(newFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            const char locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            [[maybe_unused]] const ssize_t told = ::write(ready[1], &locked, 1);
            char ignored = 0;
            [[maybe_unused]] const ssize_t got = ::read(release[0], &ignored, 1);  // until let go
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char locked = 'n';
        locked_ = pid_ > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 'y';
        ::close(ready[0]);
    }
    ~LiveWriter() { stop(); }
    LiveWriter(const LiveWriter&) = delete;
    LiveWriter& operator=(const LiveWriter&) = delete;

    bool locked() const { return locked_; }
    // The writer ends, as a killed game does, and its lock goes with it.
    void stop() {
        if (release_ >= 0) {
            ::close(release_);
            release_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

// Killed half-way, a save leaves nothing in sight: no file at all where its
// new file has no name yet, a hidden one where it has, which the next save
// takes away; the old file stays whole.
TEST(ReplacingWrite, ASaveKilledHalfWayLeavesNothingInSight) {
    for (const qt::NewFile start : {qt::NewFile::NamelessWherePossible, qt::NewFile::NamedAtOnce}) {
        const testing_support::TemporaryFolder folder;
        const fs::path file = folder.filePath("RankingData.dat");
        ASSERT_TRUE(save(file, "old"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::unique_ptr<board::FileWrite> write = qt::startReplacing(file, start);
            if (write != nullptr && write->write("half a")) {
                ::raise(SIGKILL);
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save did not start";
        const std::vector<std::string> left = namesIn(folder.path());
        for (const std::string& name : left) {
            EXPECT_TRUE(name == "RankingData.dat" || name.starts_with('.')) << name;
        }
        if (start == qt::NewFile::NamedAtOnce) {
            EXPECT_EQ(left.size(), 2u);  // the hidden new file is there, out of sight
        }
        EXPECT_EQ(testing_support::fileBytes(file), "old");
        ASSERT_TRUE(save(file, "new"));
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"RankingData.dat"});
    }
}

// A save in progress in another process, its new file named, is left alone
// by the saves around it, and finishes whole.
TEST(ReplacingWrite, ASaveInProgressElsewhereIsLeftAlone) {
    const testing_support::TemporaryFolder folder;
    const fs::path file = folder.filePath("RankingData.dat");
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const std::unique_ptr<board::FileWrite> write =
            qt::startReplacing(file, qt::NewFile::NamedAtOnce);
        const char started = write != nullptr && write->write("theirs") ? 'y' : 'n';
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &started, 1);
        char ignored = 0;
        [[maybe_unused]] const ssize_t got = ::read(release[0], &ignored, 1);
        ::_exit(write != nullptr && write->commit() ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char started = 'n';
    ASSERT_EQ(::read(ready[0], &started, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(started, 'y');
    EXPECT_EQ(namesIn(folder.path()).size(), 1u);  // its hidden new file
    EXPECT_EQ(qt::removeAbandonedNewFiles(file), 0);
    EXPECT_TRUE(save(file, "mine", qt::NewFile::NamedAtOnce));
    EXPECT_TRUE(save(file, "mine"));
    ::close(release[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "their save did not finish";
    EXPECT_EQ(testing_support::fileBytes(file), "theirs");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"RankingData.dat"});
}

// What a killed save left is hidden, and the next save of that file takes
// it away; the files of other names stay.
TEST(ReplacingWrite, TheNextSaveRemovesTheLeftoverOfAWriterThatIsGone) {
    const testing_support::TemporaryFolder folder;
    const fs::path file = folder.filePath("RankingData.dat");
    const std::vector<std::string> others = {".Other.dat.0123456789abcdef.new",
                                             ".RankingData.dat.new", "RankingData.dat.bak"};
    ASSERT_TRUE(qt::isNewFileName(kLeftover, "RankingData.dat"));
    ASSERT_TRUE(testing_support::writeBytes(folder.filePath(kLeftover), ""));
    for (const std::string& other : others) {
        ASSERT_FALSE(qt::isNewFileName(other, "RankingData.dat")) << other;
        ASSERT_TRUE(testing_support::writeBytes(folder.filePath(other), "kept"));
    }
    ASSERT_TRUE(save(file, "whole"));
    std::vector<std::string> expected = others;
    expected.push_back("RankingData.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);
    EXPECT_EQ(testing_support::fileBytes(file), "whole");
}

// A new file another game holds locked is its save in progress: never
// touched, and the save beside it goes through. Once its writer is gone, the
// next save removes it.
TEST(ReplacingWrite, ANewFileAnotherGameIsWritingIsLeftAlone) {
    const testing_support::TemporaryFolder folder;
    const fs::path file = folder.filePath("RankingData.dat");
    const fs::path held = folder.filePath(kLeftover);
    LiveWriter writer(held);
    ASSERT_TRUE(writer.locked());
    EXPECT_EQ(qt::removeAbandonedNewFiles(file), 0);
    ASSERT_TRUE(save(file, "mine"));
    EXPECT_TRUE(fs::exists(held));
    writer.stop();
    EXPECT_EQ(qt::removeAbandonedNewFiles(file), 1);
    EXPECT_FALSE(fs::exists(held));
}

// Two saves of one file at once, as two games ending together: each
// finishes whole, and the later commit wins.
TEST(ReplacingWrite, TwoSavesAtOnceBothFinishWhole) {
    const testing_support::TemporaryFolder folder;
    const fs::path file = folder.filePath("RankingData.dat");
    const std::unique_ptr<board::FileWrite> first = qt::startReplacing(file);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->write("first"));
    ASSERT_TRUE(save(file, "second"));
    EXPECT_EQ(testing_support::fileBytes(file), "second");
    EXPECT_TRUE(first->commit());
    EXPECT_EQ(testing_support::fileBytes(file), "first");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"RankingData.dat"});
}

}  // namespace
