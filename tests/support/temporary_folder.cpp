// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temporary_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <random>
#include <system_error>
#include <thread>

namespace testing_support {

// Gives tests a private folder, whole-file reads and writes, FIFOs, and a check that a call does
// not hang on one. Construction leaves the path empty on failure, so ask isValid before using the
// folder. The two scoped classes undo their work on destruction and drop file system errors there.
// Declare a CurrentFolderGuard after the TemporaryFolder it works in: it is then destroyed first
// and leaves the folder before that is removed.
TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        return;
    }
    // A name nobody has taken: creating the folder is the test of that.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("kelvora-test-" + std::to_string(random()) + std::to_string(attempt));
        // A folder already there gives false without an error, and only that leads to another
        // name.
        if (std::filesystem::create_directory(candidate, error)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            path_ = candidate;
            return;
        }
        if (error) {
            return;
        }
    }
}

TemporaryFolder::~TemporaryFolder() {
    if (!path_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in fail() below.
    out.close();
    return !out.fail();
}

bool makeFifo(const std::filesystem::path& path) {
#ifdef _WIN32
    static_cast<void>(path);
    return false;
#else
    return ::mkfifo(path.c_str(), 0644) == 0;
#endif
}

bool runningAsRoot() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

bool returnsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& act) {
#ifdef __EMSCRIPTEN__
    // No threads to watch with, and nothing in emscripten's file system can
    // make a read wait.
    static_cast<void>(fifo);
    act();
    return true;
#endif
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // Needs no atomic: join() puts the watchdog's write before the read in the return.
    bool released = false;
    std::thread watchdog([&] {
        // Wakes as soon as the promise is set, so the 20 seconds are spent only when act is stuck.
        if (finished.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            released = true;
#ifdef _WIN32
            static_cast<void>(fifo);
#else
            // O_NONBLOCK makes this open fail at once if nobody is reading, so the watchdog cannot
            // hang itself.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
#endif
        }
    });
    act();
    // Must come before join(), which would otherwise sit out the whole timeout.
    done.set_value();
    watchdog.join();
    return !released;
}

CurrentFolderGuard::CurrentFolderGuard() {
    std::error_code error;
    saved_ = std::filesystem::current_path(error);
}

CurrentFolderGuard::~CurrentFolderGuard() {
    std::error_code error;
    std::filesystem::current_path(saved_, error);
}

}  // namespace testing_support
